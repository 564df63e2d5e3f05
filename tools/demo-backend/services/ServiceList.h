#pragma once

#include "DemoService.h"

#include <memory>
#include <vector>

namespace demo {

// Every service the backend serves. A new service is a class in services/<Name>Service.h/.cpp
// plus its line in ServiceList.cpp.
std::vector<std::unique_ptr<DemoService>> createServices();

} // namespace demo
