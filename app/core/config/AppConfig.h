#pragma once

#include <QHash>
#include <QString>
#include <stdexcept>

namespace tavelo {

// Raised when the configuration asset cannot be used: missing, empty, or read before loading.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The configuration asset `.env`: key=value lines, read once at start-up. Getters read the loaded
// table on every call, so tests can load another file and see its values at once.
class AppConfig {
public:
    // Loads `path`; throws ConfigError naming `.env` when the file is missing or empty.
    static void load(const QString& path);
    // Loads from a text already in memory (tests).
    static void loadFromText(const QString& text);
    // The asset's location: $TAVELO_CONFIG, else data/assets/.env beside the executable.
    static QString defaultPath();
    static bool isLoaded();
    // "" for an absent key; throws ConfigError before load().
    static QString get(const QString& key);
    // Like get(), but a fallback for an absent or empty key (deployment values with defaults).
    static QString getOr(const QString& key, const QString& fallback);
    static void reset();

private:
    static QHash<QString, QString> parse(const QString& text);
};

} // namespace tavelo
