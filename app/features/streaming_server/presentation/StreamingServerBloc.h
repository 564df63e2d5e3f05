#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "streaming_server/data/StreamingServerRepository.h"
#include "streaming_server/presentation/StreamingServerState.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

struct FetchStreamingServers {};

// The product backend's web players for the whole run. The root view builds one at once and sends
// it FetchStreamingServers; an empty answer keeps the servers already known.
//
//     QML:  AppControllers.streamingServerBloc.servers   (StreamingServer values)
class StreamingServerBloc : public Bloc<StreamingServerState, FetchStreamingServers> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the web-player list")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(QVariantList servers READ serverValues NOTIFY stateChanged)
public:
    static inline const QString kNoServersError = QStringLiteral("No active web players found.");

    explicit StreamingServerBloc(StreamingServerRepository& repository, QObject* parent = nullptr);

    // Loading during a fetch; an error (its text) after a failed or empty one, while the servers
    // known before stay listed; loaded once servers came; initial before the first fetch.
    LoadStatus status() const;
    QVariantList serverValues() const;

protected:
    QCoro::Task<> handle(FetchStreamingServers event) override;

private:
    StreamingServerRepository& repository_;
};

} // namespace tavelo
