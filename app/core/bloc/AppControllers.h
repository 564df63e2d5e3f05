#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <functional>
#include <map>

namespace tavelo {

class FeatureFlags;

// The application-wide controllers and openers as every page sees them, by name. The app's root
// provides each one when it is built (a controller is made on first use) and withdraws them when
// it goes. A feature's views read another feature's controller through it without depending on
// that feature's code; a name nobody provided reads as null (views tested on their own).
//
//     QML:  AppControllers.libraryBloc.items
//           AppControllers.isFeatureEnabled("media_download")
class AppControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* networkBloc READ networkBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* featureFlagBloc READ featureFlagBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* streamingServerBloc READ streamingServerBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* homeBloc READ homeBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* libraryBloc READ libraryBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* watchlistBloc READ watchlistBloc NOTIFY providersChanged)
    Q_PROPERTY(QObject* searchBloc READ searchBloc NOTIFY providersChanged)
    // The user's preferences (theme, accent, auto-delete); the root view themes itself from it.
    Q_PROPERTY(QObject* settingsBloc READ settingsBloc NOTIFY providersChanged)
    // ServerSelectorHelper: show(context, media, season, episode).
    Q_PROPERTY(QObject* sourceSelector READ sourceSelector NOTIFY providersChanged)
    // PlaylistSheets: showWatchlistAndFolders(...), showCreatePlaylist(...).
    Q_PROPERTY(QObject* playlistSheets READ playlistSheets NOTIFY providersChanged)
    // The saved and running downloads (activeDownloads, activeDownloadsOf(id), titleProgress(id)).
    Q_PROPERTY(QObject* downloadsBloc READ downloadsBloc NOTIFY providersChanged)
    // DownloadSheets: showSourcePicker(...), showProgress(...), showStorageManager(...).
    Q_PROPERTY(QObject* downloadSheets READ downloadSheets NOTIFY providersChanged)
public:
    using Provider = std::function<QObject*()>;

    // The one instance of the process (the QML singleton).
    static AppControllers* instance();
    static AppControllers* create(QQmlEngine*, QJSEngine*);

    // `provider` gives the object named `name` each time it is read (an empty one withdraws it).
    void provide(const QString& name, Provider provider);
    // The flags views ask; null leaves every flag at its default.
    void setFeatureFlags(const FeatureFlags* flags);
    // The object provided under `name`, or null.
    QObject* get(const QString& name) const;

    QObject* networkBloc() const { return get(QStringLiteral("networkBloc")); }
    QObject* featureFlagBloc() const { return get(QStringLiteral("featureFlagBloc")); }
    QObject* streamingServerBloc() const { return get(QStringLiteral("streamingServerBloc")); }
    QObject* homeBloc() const { return get(QStringLiteral("homeBloc")); }
    QObject* libraryBloc() const { return get(QStringLiteral("libraryBloc")); }
    QObject* watchlistBloc() const { return get(QStringLiteral("watchlistBloc")); }
    QObject* searchBloc() const { return get(QStringLiteral("searchBloc")); }
    QObject* settingsBloc() const { return get(QStringLiteral("settingsBloc")); }
    QObject* sourceSelector() const { return get(QStringLiteral("sourceSelector")); }
    QObject* playlistSheets() const { return get(QStringLiteral("playlistSheets")); }
    QObject* downloadsBloc() const { return get(QStringLiteral("downloadsBloc")); }
    QObject* downloadSheets() const { return get(QStringLiteral("downloadSheets")); }

    // The flag as the app's feature flags know it; `defaultValue` when none are provided, they
    // are not loaded, or the key is unknown.
    Q_INVOKABLE bool isFeatureEnabled(const QString& key, bool defaultValue = false) const;

Q_SIGNALS:
    void providersChanged();

private:
    explicit AppControllers(QObject* parent = nullptr);

    std::map<QString, Provider> providers_;
    const FeatureFlags* flags_ = nullptr;
};

} // namespace tavelo
