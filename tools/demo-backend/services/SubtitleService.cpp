/*
 * Lists the subtitles of a film or an episode and writes the subtitle files themselves on request,
 * both from one table of languages. The list puts the title's key, the language code and the
 * format into each address; the file route takes them apart, checks them against the same table
 * and generates the cues from the title. No subtitle file is read from disk and nothing is kept
 * between requests.
 */
#include "SubtitleService.h"

#include "DemoContext.h"
#include "DemoTitles.h"
#include "ServiceReply.h"

#include <QJsonArray>
#include <QJsonObject>

namespace demo {

namespace {

struct Language {
    const char* code;
    const char* name;
    // Also the file extension in the address; it decides the cue syntax and the content type.
    const char* format; // "vtt" or "srt"
    const char* line;   // the cue text, %1 = cue number, %2 = title
};

// The order counts: the second entry is the one that subtitle_bad_score spoils. Codes need two
// lower-case letters to fit the file route.
const Language kLanguages[] = {
    {"en", "English", "vtt", "Line %1 of %2"},
    {"hi", "Hindi", "srt", "%2 की पंक्ति %1"},
    {"ta", "Tamil", "vtt", "%2 வரி %1"},
};

const Language* languageOf(const QString& code) {
    for (const Language& language : kLanguages)
        if (code == QLatin1String(language.code))
            return &language;
    return nullptr;
}

// Hours, minutes, seconds and milliseconds with leading zeros: 3723004 ms becomes 01:02:03.004, or
// 01:02:03,004 for SubRip, which wants a comma.
QString timeText(int ms, bool srt) {
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(srt ? QLatin1Char(',') : QLatin1Char('.'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// A cue every two seconds, each shown for 1.5 s, over the clip's length.
QByteArray subtitleFile(const Language& language, const QString& title) {
    const bool srt = QLatin1String(language.format) == QLatin1String("srt");
    // WebVTT requires this header and the blank line after it; SubRip starts with its first cue.
    QString text = srt ? QString() : QStringLiteral("WEBVTT\n\n");
    int number = 1;
    // A cue that would run past the end of the clip is left out. For a clip of 10 s the starts
    // would be 500 to 8500 ms, which makes five cues.
    for (int start = 500; start + 1500 <= SubtitleService::kClipSeconds * 1000; start += 2000) {
        if (srt)
            text += QString::number(number) + QLatin1Char('\n');
        // The number goes in before the title, so a percent sign in the title is not taken for a
        // placeholder. Numbered markers let each language choose its own word order, and the line
        // is read as UTF-8 because of the Hindi and Tamil text.
        text += timeText(start, srt) + QStringLiteral(" --> ") + timeText(start + 1500, srt) +
                QLatin1Char('\n') + QString::fromUtf8(language.line).arg(number).arg(title) +
                QStringLiteral("\n\n");
        ++number;
    }
    return text.toUtf8();
}

// Empty when the text is no int. The digit limits in the routes keep their numbers within range:
// nine digits are at most 999999999.
std::optional<int> number(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Answers both list routes. A film needs just the id, a series also season and episode; if they
// are missing, as in /tv/<id>, nothing is looked up and the list stays empty.
void list(httplib::Response& res, DemoContext& context, const QString& type, std::optional<int> id,
          std::optional<int> season, std::optional<int> episode) {
    QJsonArray subtitles;
    const auto item = id && (type == QLatin1String("movie") || (season && episode))
                          ? DemoTitles::shared().find(context, type, *id, season, episode)
                          : std::nullopt;
    if (item) {
        // In this scenario the second entry gets the score "good", which cannot be read as a
        // number; the others keep "8.5", which is a text as well.
        const bool badScore = context.scenario() == QLatin1String("subtitle_bad_score");
        int index = 0;
        for (const Language& language : kLanguages) {
            ++index;
            const QString url =
                context.baseUrl(QStringLiteral("subtitles")) +
                QStringLiteral("/files/%1/%2.%3")
                    .arg(item->key, QLatin1String(language.code), QLatin1String(language.format));
            // The extra keys are what the real service sends; clients ignore them.
            subtitles.append(QJsonObject{
                {QStringLiteral("id"), *id * 10 + index},
                {QStringLiteral("language"), QString::fromLatin1(language.code)},
                {QStringLiteral("language_name"), QString::fromLatin1(language.name)},
                {QStringLiteral("url"), url},
                {QStringLiteral("provider"), QStringLiteral("demo")},
                {QStringLiteral("format"), QString::fromLatin1(language.format)},
                {QStringLiteral("release"), item->title},
                {QStringLiteral("hearing_impaired"), false},
                {QStringLiteral("score"), badScore && index == 2
                                              ? QJsonValue(QStringLiteral("good"))
                                              : QJsonValue(QStringLiteral("8.5"))},
                {QStringLiteral("fps"), 25},
                {QStringLiteral("download_count"), 100 * index},
            });
        }
    }
    // An unknown title also gets a 200, with an empty list.
    ServiceReply::json(res, QJsonDocument(QJsonObject{{QStringLiteral("subtitles"), subtitles}}),
                       200, QStringLiteral("public, max-age=3600"));
}

} // namespace

void SubtitleService::mount(httplib::Server& server, DemoContext& context) {
    server.Get(R"(/(movie|tv)/(\d{1,9}))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   list(res, context, QString::fromStdString(req.matches[1]),
                        number(req.matches[2]), std::nullopt, std::nullopt);
               });
    // The whole path has to match a pattern, so the shorter route above does not catch these
    // addresses.
    server.Get(R"(/(movie|tv)/(\d{1,9})/(\d{1,4})/(\d{1,5}))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   list(res, context, QString::fromStdString(req.matches[1]),
                        number(req.matches[2]), number(req.matches[3]), number(req.matches[4]));
               });
    server.Get(R"(/files/([a-z0-9-]+)/([a-z]{2})\.(vtt|srt))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   const auto item = DemoTitles::shared().fromKey(
                       context, QString::fromStdString(req.matches[1]));
                   const Language* language = languageOf(QString::fromStdString(req.matches[2]));
                   // The extension must be the one the table gives for the language: en.vtt
                   // exists, en.srt is a 404.
                   if (!item || !language || req.matches[3] != language->format) {
                       res.status = 404;
                       res.set_content("no such subtitle file", "text/plain");
                       return;
                   }
                   const QByteArray body = subtitleFile(*language, item->title);
                   // The charset is stated because the body is UTF-8 and a player might otherwise
                   // guess another encoding for SubRip.
                   res.set_content(body.toStdString(),
                                   QLatin1String(language->format) == QLatin1String("srt")
                                       ? "application/x-subrip; charset=utf-8"
                                       : "text/vtt; charset=utf-8");
                   res.set_header("Cache-Control", "public, max-age=86400");
               });
}

} // namespace demo
