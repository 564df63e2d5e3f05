#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace demo {

// The command line: --state-dir DIR [--port 8443] [--scenario NAME] [--data-dir PATH]
// [--media-dir PATH].
struct BackendOptions {
    QString stateDir;
    int port = 8443;
    QString scenario = QStringLiteral("default");
    QString dataDir;
    // The generated video clips (tools/demo-backend/make-clips writes them).
    QString mediaDir;

    // Nullopt with `error` set for a bad or incomplete command line.
    static std::optional<BackendOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();
    // Scenario names become folder names: letters, digits, '_' and '-' only.
    static bool isValidScenarioName(const QString& name);
};

} // namespace demo
