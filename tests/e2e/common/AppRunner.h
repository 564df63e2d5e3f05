#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>

namespace tavelo::test {

// What one run of the app left behind.
struct AppRunResult {
    int exitCode = -1;
    bool crashed = false;
    bool timedOut = false;
    QString standardOutput;
    QString standardError;
    QImage screenshot; // capture() only; null when none was saved
};

// Runs the real tavelo_app end to end: under xvfb-run (a fresh X display with real GL), inside
// scripts/with-keyring when that script exists (the store needs a Secret Service), with its own
// XDG data, cache and config folders and its own `.env`:
//
//     AppRunner app;
//     app.writeConfig("TMDB_BASE_URL=https://127.0.0.2\n");
//     app.setTelevision(true);
//     const AppRunResult shot = app.capture(1500);
//     EXPECT_EQ(shot.exitCode, 0) << shot.standardError;
class AppRunner {
public:
    AppRunner();

    QString homePath() const { return home_.path(); }
    QString dataHome() const { return home_.filePath(QStringLiteral("data")); }
    QString cacheHome() const { return home_.filePath(QStringLiteral("cache")); }
    QString configHome() const { return home_.filePath(QStringLiteral("config")); }

    // The configuration asset the app loads (handed over through TAVELO_CONFIG).
    QString configPath() const { return home_.filePath(QStringLiteral("assets/.env")); }
    void writeConfig(const QByteArray& contents);
    void removeConfig();

    // APP_IS_TV for the detection library.
    void setTelevision(bool tv);
    void setEnvironment(const QString& key, const QString& value);
    // Starts the app inside the caller's D-Bus session and keyring instead of a private one of
    // scripts/with-keyring, so that the test (run inside scripts/with-keyring itself) can open the
    // boxes the app wrote with the key the app stored.
    void shareCallerKeyring(bool share = true) { shareCallerKeyring_ = share; }
    // Another copy of the executable (default: the build's bin/tavelo_app).
    void setAppBinary(const QString& path) { appBinary_ = path; }
    QString appBinary() const { return appBinary_; }

    AppRunResult run(const QStringList& arguments = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(120)) const;
    // Starts the app, saves its window `afterMs` after the first frame and lets it exit. The
    // picture goes to `fileName` inside the private home.
    AppRunResult capture(int afterMs = 1000,
                         std::chrono::milliseconds timeout = std::chrono::seconds(120),
                         const QString& fileName = QStringLiteral("screenshot.png")) const;

    // scripts/with-keyring of the checkout, or "" while it does not exist.
    static QString withKeyringScript();
    // What goes before the app's command: scripts/with-keyring unless the caller's keyring is
    // shared (or the script is missing).
    QStringList keyringPrefix() const;
    // The app's environment: the private XDG folders, TAVELO_CONFIG and setEnvironment()'s values.
    QProcessEnvironment processEnvironment() const;

private:
    QTemporaryDir home_;
    QString appBinary_;
    QHash<QString, QString> environment_;
    bool shareCallerKeyring_ = false;
};

// Saves `image` as NAME.png in $TAVELO_E2E_ARTIFACTS when that is set (to look at a run's
// screenshots afterwards); does nothing otherwise.
void keepArtifact(const QImage& image, const QString& name);

// Every file below `dir`, relative to it (empty when the folder is missing).
QStringList filesUnder(const QString& dir);

} // namespace tavelo::test
