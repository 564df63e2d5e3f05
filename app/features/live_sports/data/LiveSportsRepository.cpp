/*
 * Fetches the sports list with one GET and turns the body into event models. getEvents awaits
 * fetch_, which either wraps the ApiClient or is supplied by the caller, then hands the raw bytes
 * to the static eventsFromBody, which checks the outer object before it reads the items. Failures
 * are not swallowed here; they reach the awaiting caller as exceptions.
 */
#include "live_sports/data/LiveSportsRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcLiveSportsRepository, "tavelo.live_sports.LiveSportsRepository")
} // namespace

namespace tavelo {

// The lambda holds the client by reference, so the client must outlive this repository.
LiveSportsRepository::LiveSportsRepository(ApiClient& client)
    : fetch_([&client](QString url) { return client.get(url); }) {}

LiveSportsRepository::LiveSportsRepository(Fetch fetch)
    : fetch_(std::move(fetch)) {}

QList<LiveEventModel> LiveSportsRepository::eventsFromBody(const QByteArray& body,
                                                           const QDateTime& now) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Failure(kInvalidResponse);
    const QJsonObject answer = document.object();
    const QJsonValue success = answer.value(QStringLiteral("success"));
    // Only a JSON boolean counts: the text "true" or the number 1 is refused as well.
    if (!(success.isBool() && success.toBool())) {
        const QJsonValue error = answer.value(QStringLiteral("error"));
        throw Failure(error.isUndefined() || error.isNull() ? kLoadFailed
                                                            : JsonReader::anyAsText(error));
    }
    const QJsonValue data = answer.value(QStringLiteral("data"));
    QList<LiveEventModel> events;
    if (!data.isArray())
        return events;
    const QJsonArray items = data.toArray();
    events.reserve(items.size());
    // Items that are not objects are skipped but still counted, so in [null, {…}] a read error in
    // the object is reported at index 1. One such error rejects the whole list.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject())
            continue;
        try {
            events.append(LiveEventModel::fromJson(JsonReader(items.at(i).toObject()), now));
        } catch (const JsonReadError& e) {
            throw e.nestedIn(JsonReader::indexPath("data", i));
        }
    }
    return events;
}

QCoro::Task<QList<LiveEventModel>> LiveSportsRepository::getEvents() {
    const QString url = ApiConstants::liveSportsEvents();
    qCDebug(lcLiveSportsRepository).noquote() << "Fetching live events from" << url;
    const ApiResponse answer = co_await fetch_(url);
    QList<LiveEventModel> events = eventsFromBody(answer.body());
    qCDebug(lcLiveSportsRepository) << "Loaded" << events.size() << "live events";
    co_return events;
}

} // namespace tavelo
