#pragma once

#include "live_sports/data/LiveEventModel.h"
#include "network/ApiResponse.h"

#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace tavelo {

class ApiClient;

// The sports service's one list: live, upcoming and finished events with their feeds. Lives for
// the process (registry singleton).
//
//     const QList<LiveEventModel> events = co_await repository.getEvents();
//
// Unlike most repositories this one throws: the controller keeps what it knew and shows it.
class LiveSportsRepository {
public:
    // A refused answer: the service's own `error` text, or one of the texts below.
    class Failure : public std::runtime_error {
    public:
        explicit Failure(const QString& message)
            : std::runtime_error(message.toStdString()) {}
    };

    static inline const QString kInvalidResponse = QStringLiteral("Invalid sports API response");
    static inline const QString kLoadFailed = QStringLiteral("Failed to load live sports events");

    // One GET; throws on any failure. Lets tests answer without a server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url)>;

    explicit LiveSportsRepository(ApiClient& client);
    explicit LiveSportsRepository(Fetch fetch);
    virtual ~LiveSportsRepository() = default;
    LiveSportsRepository(const LiveSportsRepository&) = delete;
    LiveSportsRepository& operator=(const LiveSportsRepository&) = delete;

    // Transport and HTTP errors pass through as ApiError; a body that is not an object, or whose
    // `success` is not exactly true, throws Failure; a value of the wrong type throws
    // JsonReadError. A `data` that is not a list gives no events.
    virtual QCoro::Task<QList<LiveEventModel>> getEvents();

    // The rules above on one body (no network).
    static QList<LiveEventModel>
    eventsFromBody(const QByteArray& body, const QDateTime& now = QDateTime::currentDateTime());

protected:
    LiveSportsRepository() = default;

private:
    Fetch fetch_;
};

} // namespace tavelo
