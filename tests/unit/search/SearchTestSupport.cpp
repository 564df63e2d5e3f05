/*
 * Stands in for the network, the analytics service and the history store in the search tests. A
 * test builds JSON entries, wraps them in pages and returns them from its `answer` script; the
 * fetch function turns that into a response the real repository parses. Requests and events are
 * recorded in plain lists for the test to read afterwards.
 */
#include "SearchTestSupport.h"

#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonDocument>
#include <QUrl>
#include <qcoro/qcorotimer.h>

namespace tavelo::test {

// The returned function keeps a pointer to this catalogue and is still needed after the delay, so
// both must outlive the running task.
SearchRepository::Fetch FakeSearchCatalogue::fetch() {
    return [this](QString url, CacheOptions cache) -> QCoro::Task<ApiResponse> {
        // Recorded before the delay, so a test can see that a request is under way while it is
        // still unanswered.
        urls.append(url);
        policies.append(cache.policy);
        co_await QCoro::sleepFor(delay);
        // Asked after the delay, so a script that throws fails the request late. The status is 200
        // in every other case.
        const QJsonValue body = answer(url);
        co_return ApiResponse(200, QUrl(url), {},
                              QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
    };
}

QJsonObject entry(const QString& type, int id, const QString& name, bool withPicture,
                  const QString& date) {
    QJsonObject out{{"id", id}, {"media_type", type}};
    if (type == QLatin1String("person")) {
        out.insert("name", name);
        out.insert("known_for_department", "Directing");
        // Without a picture the key is still present, with a null value.
        out.insert("profile_path", withPicture ? QJsonValue("/p.jpg") : QJsonValue());
        return out;
    }
    out.insert(type == QLatin1String("movie") ? "title" : "name", name);
    out.insert(type == QLatin1String("movie") ? "release_date" : "first_air_date", date);
    out.insert("poster_path", withPicture ? QJsonValue("/poster.jpg") : QJsonValue());
    out.insert("vote_average", 7.5);
    return out;
}

QJsonObject page(const QList<QJsonObject>& entries) {
    QJsonArray results;
    for (const QJsonObject& e : entries)
        results.append(e);
    return QJsonObject{{"page", 1}, {"results", results}};
}

QCoro::Task<> RecordingAnalytics::sendEvent(AnalyticsEvent event, AnalyticsDetails details) {
    events.append({event, details.query});
    co_return;
}

HistoryBoxFixture::HistoryBoxFixture() {
    Boxes::init(dir_.path());
    Boxes::openPlain(QString(BoxNames::searchHistory));
}

// Runs before `dir_` is destroyed, so the boxes are closed before their folder is deleted.
HistoryBoxFixture::~HistoryBoxFixture() {
    Boxes::closeAll();
}

} // namespace tavelo::test
