/*
 * Fetches a list from the backend and keeps the stored copy that stands in for it. request throws
 * on failure and returns nothing when the answer lacks success; fetchCopy, in the header, turns
 * both into a call of stored, which reads through storedList. store replaces the copy once the
 * fetched list has parsed.
 */
#include "network/StoredFallbackFetcher.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "network/BackendAnswer.h"
#include "storage/Box.h"
#include "storage/Boxes.h"
#include "json/JsonReadError.h"

#include <QJsonDocument>

namespace tavelo {

QCoro::Task<std::optional<QJsonArray>> StoredFallbackFetcher::request(ApiClient& client) const {
    // `this` is the copy held by fetchCopy's frame, alive until this task ends.
    ApiRequestOptions options;
    options.cache = source_.cache;
    const ApiResponse answer =
        co_await client.get(ApiConstants::backendUrl() + source_.path, std::move(options));
    const std::optional<JsonReader> json = BackendAnswer::successful(answer.body());
    if (!json)
        co_return std::nullopt;
    co_return json->array(source_.listKey);
}

std::optional<QJsonArray> StoredFallbackFetcher::storedList() const {
    const QVariant stored = Boxes::box(source_.boxName).get(source_.storeKey);
    if (stored.isNull())
        return std::nullopt;
    const QJsonValue value = QJsonValue::fromVariant(stored);
    // toArray() would turn a non-list into an empty array; throwing lets stored() log the copy as
    // unreadable.
    if (!value.isArray())
        throw JsonReadError(source_.storeKey, QStringLiteral("a list"));
    // Through JSON text, so whatever the store hands back becomes plain string-keyed objects.
    return QJsonDocument::fromJson(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
        .array();
}

void StoredFallbackFetcher::store(const QJsonArray& list) const {
    // fetchCopy calls this inside its own try, so an exception escaping here would discard the
    // list just fetched and answer with the old copy.
    try {
        Boxes::box(source_.boxName).put(source_.storeKey, list);
    } catch (const std::exception& e) {
        qCWarning(source_.log).noquote()
            << QStringLiteral("Could not store the %1:").arg(source_.itemsNoun) << e.what();
    }
}

void StoredFallbackFetcher::warnNoSuccess() const {
    // source_.log is a function pointer that qCWarning calls itself, so it is passed without
    // parentheses.
    qCWarning(source_.log).noquote()
        << "The backend did not answer with success, using the local copy";
}

void StoredFallbackFetcher::warnFetchFailed(const std::exception& e) const {
    qCWarning(source_.log).noquote() << "Network fetch failed, using the local copy:" << e.what();
}

void StoredFallbackFetcher::warnUnreadableCopy(const std::exception& e) const {
    qCWarning(source_.log).noquote() << "Could not read the local copy:" << e.what();
}

} // namespace tavelo
