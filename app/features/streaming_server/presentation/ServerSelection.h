#pragma once

#include "models/MediaListModel.h"
#include "streaming_server/data/StreamingServer.h"
#include "streaming_server/presentation/ServerSelectorServices.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// One opening of the source selector: the title it was opened for and the actions of its cards.
// Every action reports `play_start`, taps, waits for the advertising gate and, when the calling
// item is still on screen, closes the selector (closeRequested), records the title in the
// history for the native roads and navigates to the chosen player.
class ServerSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ServerSelectorHelper.show opens the selector")
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool isTv READ isTv CONSTANT)
    // Whether each road has a screen to open; a card without one is not shown.
    Q_PROPERTY(bool nativeAvailable READ nativeAvailable CONSTANT)
    Q_PROPERTY(bool server2Available READ server2Available CONSTANT)
    Q_PROPERTY(bool webPlayersAvailable READ webPlayersAvailable CONSTANT)
public:
    enum class Action { Native, Server2, WebPlayer };

    struct Request {
        MediaListModel media;
        std::optional<int> seasonNumber;
        std::optional<int> episodeNumber;
        bool isTv = false;
    };

    ServerSelection(Request request, QPointer<QQuickItem> caller, ServerSelectorServices services,
                    QObject* parent = nullptr);

    const Request& request() const { return request_; }
    bool isBusy() const { return busy_; }
    bool isTv() const { return request_.isTv; }
    bool available(Action action) const;
    bool nativeAvailable() const { return available(Action::Native); }
    bool server2Available() const { return available(Action::Server2); }
    bool webPlayersAvailable() const { return available(Action::WebPlayer); }

    Q_INVOKABLE void chooseNative();
    Q_INVOKABLE void chooseServer2();
    Q_INVOKABLE void chooseWebPlayer(const tavelo::StreamingServer& server);

    // The action itself; true when it navigated. A choice made while another one is still
    // waiting (a second tap during the advertisement), or of a road without a screen, is ignored.
    QCoro::Task<bool> choose(Action action, std::optional<StreamingServer> server = std::nullopt);

    // The rules of the actions, on their own.
    static QString analyticsServerId(Action action, const StreamingServer& server);
    static QString routeFor(Action action);
    static bool recordsHistory(Action action, bool isTv);
    // The "/moviebox-player" or "/player" map.
    static QVariantMap playerPayload(Action action, const Request& request);
    // The title as the history shows it once playback is chosen.
    static MediaListModel historyEntry(const Request& request, const QDateTime& now);
    // The request with the title's stored history entry when it resumes the same episode.
    static Request latest(const Request& request, const ServerSelectorServices& services);

Q_SIGNALS:
    void closeRequested();
    void busyChanged();

private:
    void setBusy(bool busy);

    const Request request_;
    const QPointer<QQuickItem> caller_;
    const ServerSelectorServices services_;
    bool busy_ = false;
};

} // namespace tavelo
