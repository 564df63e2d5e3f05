/*
 * Reads key=value text into one process-wide table and answers look-ups from it. Both loaders go
 * through parse() and replace the whole table, so keys from an earlier load do not linger. A
 * look-up needs a load first, and reset() returns to the unloaded state.
 */
#include "config/AppConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace tavelo {
namespace {
std::optional<QHash<QString, QString>>& table() {
    // Without a value it means not loaded, which differs from a loaded table without keys, such as
    // a file of comments gives.
    static std::optional<QHash<QString, QString>> values;
    return values;
}
} // namespace

QHash<QString, QString> AppConfig::parse(const QString& text) {
    QHash<QString, QString> values;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        // Splits at the first '=', so `A=b=c` gives `b=c`; a line without one (-1) or with no key
        // (0) is skipped.
        const auto eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // Quoted values keep inner spaces and '#'; unquoted ones drop a trailing comment.
        if (value.size() >= 2 &&
            (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front()) {
            value = value.mid(1, value.size() - 2);
        } else {
            // The space is required: `a#b` stays whole, `a #b` becomes `a`.
            const auto hash = value.indexOf(QLatin1String(" #"));
            if (hash >= 0)
                value = value.left(hash).trimmed();
        }
        // A repeated key keeps its last value.
        values.insert(key, value);
    }
    return values;
}

void AppConfig::load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw ConfigError("Unable to load asset .env: file not found (" + path.toStdString() + ")");
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError("Unable to load asset .env: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        throw ConfigError("Unable to load asset .env: empty file (" + path.toStdString() + ")");
    // Reached only when the checks above passed, so a load they reject leaves the earlier table in
    // place.
    table() = parse(QString::fromUtf8(bytes));
}

void AppConfig::loadFromText(const QString& text) {
    table() = parse(text);
}

QString AppConfig::defaultPath() {
    const QString fromEnv = qEnvironmentVariable("TAVELO_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/.env");
}

bool AppConfig::isLoaded() {
    return table().has_value();
}

QString AppConfig::get(const QString& key) {
    if (!table())
        throw ConfigError("AppConfig is not initialized: the .env asset has not been loaded");
    return table()->value(key);
}

QString AppConfig::getOr(const QString& key, const QString& fallback) {
    // get() still throws before loading; the fallback does not cover that.
    const QString value = get(key);
    return value.isEmpty() ? fallback : value;
}

void AppConfig::reset() {
    table().reset();
}

} // namespace tavelo
