#pragma once

#include "router/RouteTable.h"

namespace tavelo {

// Every route of the application with its screen and the controllers its page owns. The process
// router is built over this table (Router::setRoutes at start-up).
const RouteTable& appRoutes();

} // namespace tavelo
