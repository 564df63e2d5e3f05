#pragma once

#include "models/MediaListModel.h"
#include "streaming_server/presentation/ServerSelectorServices.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>
#include <optional>

namespace tavelo {

// Opens the source selector for a title: the bottom sheet ServerSelectorBottomSheet on phones and
// desktops, the dialog TvServerSelectorDialog on televisions. Returns as soon as it is shown.
//
//     QML:  ServerSelectorHelper.show(playButton, media)              // a film
//           ServerSelectorHelper.show(card, media, season, episode)   // an episode
//     C++:  ServerSelectorHelper::open(item, media, 2, 5);
class ServerSelectorHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static inline const QString kSheetUrl =
        QStringLiteral("qrc:/Tavelo/StreamingServer/ServerSelectorBottomSheet.qml");
    static inline const QString kTvDialogUrl =
        QStringLiteral("qrc:/Tavelo/StreamingServer/TvServerSelectorDialog.qml");

    static ServerSelectorHelper* instance();
    static ServerSelectorHelper* create(QQmlEngine*, QJSEngine*);

    // The opened sheet or dialog, or null when `context` is gone or off screen (or the view could
    // not be built, which is logged). The popup deletes itself once closed.
    static QObject* open(QQuickItem* context, const MediaListModel& media,
                         std::optional<int> seasonNumber = std::nullopt,
                         std::optional<int> episodeNumber = std::nullopt);

    // `media` is a MediaListModel (or its JSON form as an object); the numbers may be null or
    // undefined for a film.
    Q_INVOKABLE void show(QQuickItem* context, const QVariant& media,
                          const QVariant& seasonNumber = {}, const QVariant& episodeNumber = {});

    // What the selector's actions call; tests replace it, an empty value restores the defaults.
    static void setServices(std::optional<ServerSelectorServices> services);
    static ServerSelectorServices services();

private:
    explicit ServerSelectorHelper(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
