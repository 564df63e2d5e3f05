/*
 * Parses the command line into a BackendOptions, starting from built-in defaults and letting each
 * option overwrite its field. The first error ends the parse with a message and no result. Paths
 * are made absolute only after the loop, once the required state directory is known to be present.
 */
#include "BackendOptions.h"

#include <QDir>
#include <QRegularExpression>

namespace demo {

QString BackendOptions::usage() {
    return QStringLiteral("usage: tavelo_demo_backend --state-dir DIR [--port 8443] "
                          "[--scenario NAME] [--data-dir PATH] [--media-dir PATH]");
}

bool BackendOptions::isValidScenarioName(const QString& name) {
    // Neither a dot nor a slash matches, so a name cannot point to another folder, and an empty
    // name is refused as well.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(name).hasMatch();
}

std::optional<BackendOptions> BackendOptions::parse(const QStringList& arguments, QString* error) {
    BackendOptions options;
    options.dataDir = QStringLiteral(TAVELO_DEMO_DATA_DIR);
    options.mediaDir = QStringLiteral(TAVELO_DEMO_MEDIA_DIR);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        // Only the first '=' separates: --data-dir=/a=b gives the name --data-dir and the value
        // /a=b.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, so "--port
            // --scenario" ends as a bad port named "--scenario". The increment keeps the loop from
            // reading the value as an option.
            value = arguments.at(++i);
        } else {
            *error = QStringLiteral("missing value for %1").arg(name);
            return std::nullopt;
        }
        if (name == QLatin1String("--state-dir")) {
            options.stateDir = value;
        } else if (name == QLatin1String("--port")) {
            bool ok = false;
            options.port = value.toInt(&ok);
            // The plain-HTTP twin listens on PORT+1.
            if (!ok || options.port < 1 || options.port > 65534) {
                *error = QStringLiteral("bad port: %1").arg(value);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--scenario")) {
            if (!isValidScenarioName(value)) {
                *error = QStringLiteral("bad scenario name: %1").arg(value);
                return std::nullopt;
            }
            options.scenario = value;
        } else if (name == QLatin1String("--data-dir")) {
            options.dataDir = value;
        } else if (name == QLatin1String("--media-dir")) {
            options.mediaDir = value;
        } else {
            *error = QStringLiteral("unknown option: %1").arg(name);
            return std::nullopt;
        }
    }
    // This has to come before the conversion below, because QDir takes an empty path as the
    // current directory and the omission would go unnoticed.
    if (options.stateDir.isEmpty()) {
        *error = QStringLiteral("--state-dir is required");
        return std::nullopt;
    }
    options.stateDir = QDir(options.stateDir).absolutePath();
    options.dataDir = QDir(options.dataDir).absolutePath();
    options.mediaDir = QDir(options.mediaDir).absolutePath();
    return options;
}

} // namespace demo
