#pragma once

#include "CatalogueData.h"
#include "CatalogueImages.h"
#include "DemoService.h"

#include <memory>
#include <mutex>

namespace demo {

// The catalogue service: a fictional catalogue in the real service's JSON shapes under /3/...
// (trending, discover, search, details with credits, seasons, people) and its images under
// /t/p/<size>/<file>, drawn on request.
class CatalogueService : public DemoService {
public:
    QString key() const override { return QStringLiteral("catalogue"); }
    void mount(httplib::Server& server, DemoContext& context) override;

private:
    std::shared_ptr<const CatalogueData> catalogue(const DemoContext& context);

    std::once_flag once_;
    std::shared_ptr<const CatalogueData> data_;
    CatalogueImages images_;
};

} // namespace demo
