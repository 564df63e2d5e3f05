#pragma once

#include "streaming_server/data/StreamingServer.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavelo {

// The web players the selector offers, with the state of their one fetch. The error text is kept
// for diagnosis; the selector never shows it.
struct StreamingServerState {
    QList<StreamingServer> servers;
    bool isLoading = false;
    std::optional<QString> error;

    // `servers` is kept when not given; `error` is cleared when not given.
    StreamingServerState copyWith(bool loading,
                                  std::optional<QList<StreamingServer>> nextServers = std::nullopt,
                                  std::optional<QString> nextError = std::nullopt) const {
        return StreamingServerState{nextServers ? std::move(*nextServers) : servers, loading,
                                    std::move(nextError)};
    }

    friend bool operator==(const StreamingServerState&, const StreamingServerState&) = default;
};

} // namespace tavelo
