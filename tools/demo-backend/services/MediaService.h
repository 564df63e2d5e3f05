#pragma once

#include "DemoService.h"

namespace demo {

// The media backend: /api/moviebox/streams lists, per film or episode of the demo catalogue,
// streams of several providers and qualities; each stream is a clip served by this host under
// /media/..., with HTTP ranges, and only to requests that carry the headers the list advertises
// for it (403 otherwise). One stream is broken on purpose (404) so that retry and fallback are
// exercised; the "media_broken_first" scenario puts a broken stream at the head of the order.
// The "media_downloads" scenario adds whole files for downloads to every list (DownloadFiles).
class MediaService : public DemoService {
public:
    static constexpr const char* kReferer = "https://moviebox.demo/";
    static constexpr const char* kTokenHeader = "X-Media-Token";

    std::vector<std::pair<QString, QString>> envValues(const DemoContext&) const override {
        return {{QStringLiteral("MOVIEBOX_WEB_ORIGIN"), QStringLiteral("https://moviebox.demo")}};
    }
    QString key() const override { return QStringLiteral("media"); }
    void mount(httplib::Server& server, DemoContext& context) override;
    QStringList scenarios(const DemoContext&) const override {
        return {QStringLiteral("media_broken_first"), QStringLiteral("media_downloads")};
    }

    // The token a stream address needs: derived from its path, so every start agrees.
    static QString tokenFor(const QString& path);
};

} // namespace demo
