#pragma once

#include "DemoService.h"

namespace demo {

// The subtitle service: /{type}/{tmdbId}[/{season}/{episode}] lists subtitle files in three
// languages for every film and episode of the demo catalogue ({"subtitles": []} for anything
// else), and serves them under /files/... as WebVTT or SRT with cues spread over the demo clips.
// The "subtitle_bad_score" scenario sends a score that is a word, which clients must reject.
class SubtitleService : public DemoService {
public:
    // The clips' length; cues stay within it.
    static constexpr int kClipSeconds = 20;

    QString key() const override { return QStringLiteral("subtitles"); }
    void mount(httplib::Server& server, DemoContext& context) override;
    QStringList scenarios(const DemoContext&) const override {
        return {QStringLiteral("subtitle_bad_score")};
    }
};

} // namespace demo
