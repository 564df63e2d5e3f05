/*
 * Serves the live-sports data and everything its embed pages ask for. The event list and the pages
 * come from files in the service's data folder, while logos and posters are painted on each
 * request from nothing but the name in the address. The pop-up, advertising, report and worker
 * paths give fixed answers, and no handler keeps anything between requests.
 */
#include "SportsService.h"

#include "BackendOptions.h"
#include "DemoContext.h"
#include "ServiceReply.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace demo {
namespace {

// The same text as key(); it selects the data folder for fixtures, pages and scenarios.
const QString kService = QStringLiteral("sports");

// A colour that stays the same for a name.
QColor colourOf(const QString& name) {
    // The first byte of the hash, 0 to 255, is scaled to a hue: 128 gives 180 and 255 gives 358,
    // so it stays below 360. The cast to quint8 matters because a plain char can be negative,
    // which is no valid hue.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    return QColor::fromHsv(int(quint8(hash[0])) * 360 / 256, 170, 210);
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file name to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// A round badge in the team's colour with a white ring.
QByteArray logo(const QString& name) {
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels; without this the corners around the badge would show
    // them.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colourOf(name));
    p.setPen(QPen(Qt::white, 6));
    // The 6-pixel pen is centred on the outline, so the ring reaches from 1 to 95 and is not cut
    // off in the 96-pixel image.
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(34, 34, 28, 28));
    return png(image);
}

// A 16:9 gradient in the event's colour with a pitch line.
QByteArray poster(const QString& name) {
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 480, 270);
    gradient.setColorAt(0, colourOf(name).darker(180));
    gradient.setColorAt(1, colourOf(name));
    p.fillRect(image.rect(), gradient);
    // An alpha of 90 out of 255 lets the gradient show through the lines.
    p.setPen(QPen(QColor(255, 255, 255, 90), 4));
    p.drawLine(240, 0, 240, 270);
    p.drawEllipse(QPoint(240, 135), 50, 50);
    return png(image);
}

// With no-store, opening a page again leads to a new request, which the access log then shows.
void page(httplib::Response& res, const DemoContext& context, const QString& file,
          const QList<std::pair<QString, QString>>& values) {
    ServiceReply::page(res, context, kService, file, values, QStringLiteral("no-store"));
}

// What an advertising script would do if it ever ran: try once more to open a window.
constexpr const char* kAdScript =
    "try { window.open('/popunder/from-ad-script', '_blank'); } catch (e) {}\n";

} // namespace

QStringList SportsService::scenarios(const DemoContext& context) const {
    QStringList names;
    // Each folder beside `pages` and `default` is a scenario, so adding one needs no code. A
    // missing data folder gives an empty list.
    const auto folders =
        QDir(context.serviceDataDir(kService)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders)
        if (name != QLatin1String("pages") && name != QLatin1String("default") &&
            BackendOptions::isValidScenarioName(name))
            names << name;
    return names;
}

// The handlers hold the context by reference, so it must outlive the server's last request.
void SportsService::mount(httplib::Server& server, DemoContext& context) {
    server.Get("/api/live/events", [&context](const httplib::Request&, httplib::Response& res) {
        ServiceReply::fixture(res, context, kService, QStringLiteral("events.json"),
                              QStringLiteral("no-cache"));
    });
    // Any name that fits the pattern gets a picture. It depends on the name alone, which is why it
    // may be cached for a day.
    server.Get(R"(/logos/([a-z0-9-]{1,40})\.png)",
               [](const httplib::Request& req, httplib::Response& res) {
                   const QByteArray body = logo(QString::fromStdString(req.matches[1]));
                   res.set_content(body.toStdString(), "image/png");
                   res.set_header("Cache-Control", "public, max-age=86400");
               });
    server.Get(R"(/posters/([a-z0-9-]{1,40})\.png)",
               [](const httplib::Request& req, httplib::Response& res) {
                   const QByteArray body = poster(QString::fromStdString(req.matches[1]));
                   res.set_content(body.toStdString(), "image/png");
                   res.set_header("Cache-Control", "public, max-age=86400");
               });
    // The pattern limits what is put into the page as EVENT and FEED to lower-case letters, digits
    // and hyphens, so neither can contain markup.
    server.Get(R"(/embed/([a-z0-9-]{1,40})/([a-z0-9-]{1,40}))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   page(res, context, QStringLiteral("embed.html"),
                        {{QStringLiteral("EVENT"), QString::fromStdString(req.matches[1])},
                         {QStringLiteral("FEED"), QString::fromStdString(req.matches[2])}});
               });
    server.Get("/media/live.webm", [&context](const httplib::Request& req, httplib::Response& res) {
        const QString file = context.mediaDir() + QStringLiteral("/clip-live.webm");
        // Looked up on each request, so a clip added while the server runs is found.
        if (!QFile::exists(file)) {
            ServiceReply::error(res, 404, QStringLiteral("Not found"));
            return;
        }
        ServiceReply::rangedFile(req, res, file, "video/webm");
    });
    // The page's popup target and the advertising paths: answered so that the access log shows
    // every request that got past the player.
    server.Get("/popup-target", [&context](const httplib::Request&, httplib::Response& res) {
        page(res, context, QStringLiteral("popup.html"), {});
    });
    // Needs a slash after the word, so /popup-target is not caught here. The window that kAdScript
    // tries to open, /popunder/from-ad-script, is itself answered by this route.
    server.Get(R"(/(ads|advert|banner|popup|popunder|pop-under|interstitial|clickout|tracking)/.*)",
               [](const httplib::Request&, httplib::Response& res) {
                   res.set_content(kAdScript, "application/javascript");
                   res.set_header("Cache-Control", "no-store");
               });
    server.Get("/pixel", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAdScript, "application/javascript");
        res.set_header("Cache-Control", "no-store");
    });
    // The embed page's own account of what got through (the query); the access log keeps it.
    server.Get("/report", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Cache-Control", "no-store");
    });
    // A fetch listener that does not call respondWith leaves requests to the browser's normal
    // handling, so the worker registers without changing any traffic.
    server.Get("/sw.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("self.addEventListener('fetch', function () {});\n",
                        "application/javascript");
        res.set_header("Cache-Control", "no-store");
    });
}

} // namespace demo
