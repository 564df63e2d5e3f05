/*
 * Creates one object of each service class included below and hands them to the caller, who owns
 * them.
 */
#include "ServiceList.h"

#include "CatalogueService.h"
#include "MediaService.h"
#include "ProductBackendService.h"
#include "ScraperService.h"
#include "SportsService.h"
#include "SubtitleService.h"

namespace demo {

// Each call makes a new, independent set; the services are only constructed here, and their routes
// appear once mount() is called.
std::vector<std::unique_ptr<DemoService>> createServices() {
    std::vector<std::unique_ptr<DemoService>> services;
    services.push_back(std::make_unique<ProductBackendService>());
    services.push_back(std::make_unique<CatalogueService>());
    services.push_back(std::make_unique<ScraperService>());
    services.push_back(std::make_unique<MediaService>());
    services.push_back(std::make_unique<SubtitleService>());
    services.push_back(std::make_unique<SportsService>());
    return services;
}

} // namespace demo
