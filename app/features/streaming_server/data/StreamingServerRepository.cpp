/*
 * Fetches the web players through the shared client and turns the answer into the list to offer.
 * The asynchronous fetchServers() turns failures into an empty list, while serversFromBody()
 * parses, filters and sorts without the network and lets its errors through to the caller.
 */
#include "streaming_server/data/StreamingServerRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "network/BackendAnswer.h"

#include <algorithm>
#include <chrono>

namespace {
Q_LOGGING_CATEGORY(lcStreamingServerRepository, "tavelo.services.StreamingServerRepository")
} // namespace

namespace tavelo {

StreamingServerRepository::StreamingServerRepository(ApiClient& client)
    : client_(&client) {}

StreamingServerRepository::~StreamingServerRepository() = default;

QList<StreamingServer> StreamingServerRepository::serversFromBody(const QByteArray& body) {
    const std::optional<JsonReader> json = BackendAnswer::successful(body);
    if (!json)
        return {};
    // Entries are parsed before the disabled ones are removed, so a value of the wrong type in a
    // disabled entry also fails the whole list.
    QList<StreamingServer> servers = json->objects("servers", &StreamingServer::fromJson);
    servers.removeIf([](const StreamingServer& s) { return !s.enabled(); });
    // Priorities 2, 1, 2 for A, B, C give B, A, C: the stable sort keeps A ahead of C.
    std::stable_sort(servers.begin(), servers.end(),
                     [](const StreamingServer& a, const StreamingServer& b) {
                         return a.priority() < b.priority();
                     });
    return servers;
}

QCoro::Task<QList<StreamingServer>> StreamingServerRepository::fetchServers() {
    // Nothing of `this` is touched after the request; the client is the process's shared one.
    try {
        ApiRequestOptions options;
        options.cache = CacheOptions::errorsPassedOn(std::chrono::seconds(86400));
        const ApiResponse answer =
            co_await client_->get(ApiConstants::backendUrl() + kPath, std::move(options));
        QList<StreamingServer> servers = serversFromBody(answer.body());
        if (servers.isEmpty())
            qCInfo(lcStreamingServerRepository) << "No active web players in the answer";
        co_return servers;
    } catch (const std::exception& e) {
        qCWarning(lcStreamingServerRepository) << "Error fetching servers:" << e.what();
    }
    // Reached only after the handler above. The caller gets the same empty list for a failure as
    // for an answer without enabled players; only the log tells them apart.
    co_return QList<StreamingServer>{};
}

} // namespace tavelo
