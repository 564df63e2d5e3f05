#pragma once

#include "DemoService.h"

namespace demo {

// The live-sports service: /api/live/events lists live, upcoming and finished events of several
// sports (teams with and without logos, a poster or none, feeds of several providers). Every feed
// is an embed page of this host's plain-HTTP twin (/embed/<event>/<feed>; web engines do not know
// the demo CA) that behaves like the hostile embed sites the web player must tame — pop-ups,
// window.open, pop-under links, advertising requests, a service worker, a javascript: navigation
// and a before-unload trap — around a real video (/media/live.webm), and reports what got through
// to /report. Requests to the advertising paths are answered, so the access log shows every one
// that escaped the player. Logos and posters are drawn on request.
// Scenarios: "sports_failure" answers success false without an error; "sports_data_text" sends
// `data` as a text.
class SportsService : public DemoService {
public:
    QString key() const override { return QStringLiteral("sports"); }
    void mount(httplib::Server& server, DemoContext& context) override;
    QStringList scenarios(const DemoContext& context) const override;
};

} // namespace demo
