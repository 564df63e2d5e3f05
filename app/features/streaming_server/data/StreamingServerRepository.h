#pragma once

#include "streaming_server/data/StreamingServer.h"

#include <QByteArray>
#include <QList>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// The product backend's list of web players, through the shared ApiClient and its response cache
// (a day of staleness). Lives for the process (registry singleton).
class StreamingServerRepository {
public:
    static inline const QString kPath = QStringLiteral("/api/app/servers");

    explicit StreamingServerRepository(ApiClient& client);
    virtual ~StreamingServerRepository();

    // The enabled web players by priority, ascending (equal priorities keep the backend's order).
    // Empty on any failure; never throws.
    virtual QCoro::Task<QList<StreamingServer>> fetchServers();

    // The same rules for one answer body: empty unless `success` is exactly true; throws
    // JsonReadError for a body that is not a JSON object or a value of the wrong type anywhere.
    static QList<StreamingServer> serversFromBody(const QByteArray& body);

protected:
    // For test doubles that answer without a client.
    StreamingServerRepository() = default;

private:
    ApiClient* client_ = nullptr;
};

} // namespace tavelo
