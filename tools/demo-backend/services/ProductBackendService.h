#pragma once

#include "DemoService.h"

namespace demo {

// The product backend (/api/app/...): web players, published versions, feature flags,
// advertising links and the analytics sink, answered from the scenario's files under
// data/product/<scenario>/ (a scenario holds only the files that differ from default/). It also
// serves the pages those answers point at: embed players, sponsor pages and the download page.
class ProductBackendService : public DemoService {
public:
    QString key() const override { return QStringLiteral("product"); }
    void mount(httplib::Server& server, DemoContext& context) override;
    QStringList scenarios(const DemoContext& context) const override;
    // PRODUCT_WEB_URL (the product's web page, served here at /) and SAMPLE_EMBED_URL (one of
    // the embed pages served here), so the demo never leaves the machine.
    std::vector<std::pair<QString, QString>> envValues(const DemoContext& context) const override;

    // The events the app sends.
    static bool isKnownEvent(const QString& event);
};

} // namespace demo
