#pragma once

#include "downloads/presentation/ActiveDownload.h"

#include <QList>
#include <QString>
#include <utility>

namespace tavelo {

// Running downloads by download key, in the order they were first put. A put under a key already
// there replaces its value in place.
class ActiveDownloadMap {
public:
    void put(const QString& key, ActiveDownload value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.append({key, std::move(value)});
    }
    // Whether the key was there.
    bool remove(const QString& key) {
        return entries_.removeIf([&](const auto& entry) { return entry.first == key; }) > 0;
    }
    const ActiveDownload* find(const QString& key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    QList<QString> keys() const {
        QList<QString> out;
        for (const auto& entry : entries_)
            out.append(entry.first);
        return out;
    }
    const QList<std::pair<QString, ActiveDownload>>& entries() const { return entries_; }
    // The downloads of title `id` (keys that start with the id and "_"), in order.
    ActiveDownloadMap ofTitle(int id) const {
        const QString prefix = QString::number(id) + QLatin1Char('_');
        ActiveDownloadMap out;
        for (const auto& entry : entries_) {
            if (entry.first.startsWith(prefix))
                out.entries_.append(entry);
        }
        return out;
    }
    // The mean progress of the downloads; 0 for none.
    double meanProgress() const {
        if (entries_.isEmpty())
            return 0.0;
        double sum = 0.0;
        for (const auto& entry : entries_)
            sum += entry.second.progress;
        return sum / double(entries_.size());
    }

    friend bool operator==(const ActiveDownloadMap&, const ActiveDownloadMap&) = default;

private:
    QList<std::pair<QString, ActiveDownload>> entries_;
};

} // namespace tavelo
