#pragma once

#include "bloc/Bloc.h"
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
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QVariantList servers READ serverValues NOTIFY stateChanged)
public:
    static inline const QString kNoServersError = QStringLiteral("No active web players found.");

    explicit StreamingServerBloc(StreamingServerRepository& repository, QObject* parent = nullptr);

    bool isLoading() const { return state().isLoading; }
    QVariantList serverValues() const;

protected:
    QCoro::Task<> handle(FetchStreamingServers event) override;

private:
    StreamingServerRepository& repository_;
};

} // namespace tavelo
