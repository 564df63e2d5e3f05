#include "ServiceList.h"

#include "CatalogueService.h"
#include "ProductBackendService.h"

namespace demo {

std::vector<std::unique_ptr<DemoService>> createServices() {
    std::vector<std::unique_ptr<DemoService>> services;
    services.push_back(std::make_unique<ProductBackendService>());
    services.push_back(std::make_unique<CatalogueService>());
    return services;
}

} // namespace demo
