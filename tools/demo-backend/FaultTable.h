#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

namespace demo {

// One fault switch set through POST /faults.
struct Fault {
    QString service;        // service key, or "*" for every service
    QString path;           // exact path, or a prefix when it ends with '*'
    int status = 0;         // answer this status instead of running the route (0: no)
    int delayMs = 0;        // wait this long before answering
    bool drop = false;      // close the connection without answering
    bool malformed = false; // answer 200 with a truncated, garbled body
    int count = -1;         // fire this many times; -1 until cleared

    bool matches(const QString& service, const QString& path) const;
    QJsonObject toJson() const;
    // Reads a POST /faults body; unknown keys and values that can do nothing are refused so a
    // typo in a test shows at once.
    static std::optional<Fault> fromJson(const QJsonObject& object, const QStringList& services,
                                         QString* error);
};

// The fault switches in force. The newest matching switch fires; a counted one is removed once
// it has fired `count` times.
class FaultTable {
public:
    void add(const Fault& fault);
    void clear();
    // The switch that fires for this request, its count already taken.
    std::optional<Fault> take(const QString& service, const QString& path);
    QJsonArray toJson() const;

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};

} // namespace demo
