#pragma once

#include "storage/BoxKey.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>

namespace tavelo {

class BoxDatabase;

// One open box: a persistent map from keys (BoxKey: integer or text) to values (see
// BoxValueCodec for the values a box holds and the form get() returns them in). The whole box is
// kept in memory; reads never touch the disk. Opening checks every stored value; each is turned
// into its QVariant on its first read, so opening a large box stays quick. Every change is written
// through to the box's file in one transaction and is durable when the call returns (unless a put
// asks for Durability::Relaxed); a change that fails throws BoxError and leaves both the file and
// the memory copy as they were.
//
// Entries are listed in key order: integer keys ascending, then text keys ascending (compared as
// QString compares). So entries added with add() list in the order they were added, and a put()
// of an existing key keeps its place.
//
// Boxes belong to the UI thread. Get them from Boxes:
//
//   Box& library = Boxes::box(BoxNames::library);
//   library.put(media.id, media.toJson());         // a QJsonObject: its integers stay integers
//   const QVariant stored = library.get(media.id); // QVariantMap, or null when absent
//   const QJsonObject entry = QJsonObject::fromVariantMap(stored.toMap());
//   for (const BoxKey& key : library.keys()) ...   // integer keys ascending, then text keys
class Box {
public:
    // Opens (creating when absent) the file at `path` and loads it. `key`: empty for a plain box,
    // else the 32 raw key bytes. Throws BoxError naming the box.
    static std::unique_ptr<Box> open(const QString& name, const QString& path,
                                     const QByteArray& key);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // How far a put has gone when it returns.
    enum class Durability {
        // On the disk: survives a crash of the process, of the OS and a power cut.
        Synced,
        // Committed without waiting for the disk, for frequent small updates (a playing video's
        // position): survives a crash of the process, and the file stays consistent whatever
        // happens, but an OS crash or power cut may drop it. The next synced write or sync()
        // makes it durable too.
        Relaxed,
    };

    const QString& name() const { return name_; }
    bool isEncrypted() const { return encrypted_; }

    // Reads: from memory.
    // The value under `key`, or `defaultValue` when there is none. A stored null comes back as a
    // null QVariant too; containsKey() tells the two apart.
    QVariant get(const BoxKey& key, const QVariant& defaultValue = {}) const;
    bool containsKey(const BoxKey& key) const;
    qsizetype length() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    QList<BoxKey> keys() const;
    QVariantList values() const;

    // Writes: durable when they return; throw BoxError (also for a value of a type a box cannot
    // hold, see BoxValueCodec).
    void put(const BoxKey& key, const QVariant& value, Durability durability = Durability::Synced);
    // Stores `value` under the next automatic integer key (0 in an empty box, else one more than
    // the largest integer key the box has held since it was opened) and returns that key.
    qint64 add(const QVariant& value);
    // All entries in one transaction: all are written or none.
    void putAll(const QList<std::pair<BoxKey, QVariant>>& entries);
    // Deleting an absent key does nothing.
    void remove(const BoxKey& key);
    void removeAll(const QList<BoxKey>& keys);
    // Deletes every entry; returns how many there were.
    qsizetype clear();

    // Makes every relaxed write so far durable (quick when there is none). Throws BoxError.
    void sync();

private:
    struct Passkey {};

public:
    Box(Passkey, QString name, bool encrypted, std::unique_ptr<BoxDatabase> database);

private:
    // A stored value: its checked bytes until the first read, then the decoded value.
    struct Slot {
        QByteArray bytes;
        QVariant value;
    };
    void load();
    void noteIntKey(const BoxKey& key);
    const QVariant& valueOf(Slot& slot) const;

    QString name_;
    bool encrypted_ = false;
    std::unique_ptr<BoxDatabase> database_;
    mutable std::map<BoxKey, Slot> entries_; // mutable: reads decode on first use
    qint64 nextAutoKey_ = 0;
    bool autoKeysExhausted_ = false;
};

} // namespace tavelo
