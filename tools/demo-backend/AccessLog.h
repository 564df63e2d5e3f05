#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonObject>
#include <QString>
#include <mutex>

namespace demo {

// <state>/access.log: one JSON object per request, appended and flushed before the answer goes
// out, and kept in memory for GET /log. Safe to use from every server thread.
class AccessLog {
public:
    explicit AccessLog(const QString& path);

    // Starts a new log (the file is truncated: each run has its own log).
    bool open(QString* error);
    void append(const QJsonObject& entry);
    // Every line so far, each ending in '\n'.
    QByteArray lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    QFile file_;
    QByteArray lines_;
};

} // namespace demo
