/*
 * Keeps a sorted in-memory map in step with the box's database file. Opening fills the map with
 * checked but still encoded bytes, and valueOf() decodes an entry when it is first read. Each
 * change goes to the database before it touches the map, so an exception from encoding or from the
 * file leaves the memory copy as it was. Integer keys seen on loading or writing also move the
 * counter that add() draws from.
 */
#include "storage/Box.h"

#include "storage/BoxDatabase.h"
#include "storage/BoxError.h"
#include "storage/BoxValueCodec.h"

#include <limits>

namespace tavelo {

std::unique_ptr<Box> Box::open(const QString& name, const QString& path, const QByteArray& key) {
    auto box = std::make_unique<Box>(Passkey{}, name, !key.isEmpty(),
                                     std::make_unique<BoxDatabase>(name, path, key));
    box->load();
    return box;
}

Box::Box(Passkey, QString name, bool encrypted, std::unique_ptr<BoxDatabase> database)
    : name_(std::move(name))
    , encrypted_(encrypted)
    , database_(std::move(database)) {}

Box::~Box() = default;

void Box::load() {
    // Remembers the entry being read, so that the handler below can name it when validate()
    // throws.
    BoxKey current(0);
    try {
        database_->load([this, &current](const BoxKey& key, const QByteArray& bytes) {
            current = key;
            BoxValueCodec::validate(bytes);
            // The end() hint makes insertion cheap when rows arrive in key order; another order is
            // slower but still correct. The bytes are copied so that the slot does not depend on
            // the callback's buffer.
            entries_.emplace_hint(entries_.end(), key,
                                  Slot{QByteArray(bytes.constData(), bytes.size()), {}});
            noteIntKey(key);
        });
    } catch (const BoxValueFormatError& e) {
        throw BoxError(name_,
                       QStringLiteral("Box '%1' cannot be opened: the entry %2 is damaged (%3)")
                           .arg(name_, current.describe(), QString::fromUtf8(e.what())));
    }
}

// Keeps nextAutoKey_ above the integer keys seen so far. After 3 and 7 it is 8, and a later 5
// changes nothing; negative keys are ignored because counting starts at 0. The largest qint64 sets
// the flag instead, since adding one would overflow.
void Box::noteIntKey(const BoxKey& key) {
    if (!key.isInt() || key.toInt() < nextAutoKey_)
        return;
    if (key.toInt() == std::numeric_limits<qint64>::max())
        autoKeysExhausted_ = true;
    else
        nextAutoKey_ = key.toInt() + 1;
}

// Non-null bytes mark a slot not yet decoded. Decoding clears them, so the value is not held in
// both forms. Even a const read may therefore change the map's contents, and the reference
// returned lasts only as long as the slot.
const QVariant& Box::valueOf(Slot& slot) const {
    if (!slot.bytes.isNull()) {
        // Checked when the box was opened, so this cannot fail.
        slot.value = BoxValueCodec::decode(slot.bytes);
        slot.bytes = QByteArray();
    }
    return slot.value;
}

QVariant Box::get(const BoxKey& key, const QVariant& defaultValue) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? defaultValue : valueOf(it->second);
}

bool Box::containsKey(const BoxKey& key) const {
    return entries_.find(key) != entries_.end();
}

QList<BoxKey> Box::keys() const {
    QList<BoxKey> keys;
    keys.reserve(length());
    for (const auto& entry : entries_)
        keys.append(entry.first);
    return keys;
}

QVariantList Box::values() const {
    QVariantList values;
    values.reserve(length());
    for (auto& entry : entries_)
        values.append(valueOf(entry.second));
    return values;
}

namespace {
BoxValueCodec::Encoded encodeFor(const QString& box, const BoxKey& key, const QVariant& value) {
    try {
        return BoxValueCodec::encode(value);
    } catch (const BoxValueTypeError& e) {
        throw BoxError(box, QStringLiteral("Box '%1': cannot store the value under %2: %3")
                                .arg(box, key.describe(), QString::fromUtf8(e.what())));
    }
}
} // namespace

void Box::put(const BoxKey& key, const QVariant& value, Durability durability) {
    BoxValueCodec::Encoded encoded = encodeFor(name_, key, value);
    if (durability == Durability::Relaxed)
        database_->putRelaxed(key, encoded.bytes);
    else
        database_->put(key, encoded.bytes);
    // Stores the canonical value from encode() rather than the caller's, with null bytes so that
    // valueOf() returns it without decoding.
    entries_.insert_or_assign(key, Slot{{}, std::move(encoded.canonical)});
    noteIntKey(key);
}

qint64 Box::add(const QVariant& value) {
    if (autoKeysExhausted_)
        throw BoxError(name_,
                       QStringLiteral("Box '%1': no automatic integer key is left").arg(name_));
    const qint64 key = nextAutoKey_;
    put(key, value);
    return key;
}

void Box::putAll(const QList<std::pair<BoxKey, QVariant>>& entries) {
    QList<std::pair<BoxKey, QByteArray>> rows;
    QVariantList canonical;
    rows.reserve(entries.size());
    canonical.reserve(entries.size());
    // Everything is encoded before the file is touched, so one unsuitable value anywhere in the
    // list stops the whole call with nothing written.
    for (const auto& [key, value] : entries) {
        BoxValueCodec::Encoded encoded = encodeFor(name_, key, value);
        rows.append({key, std::move(encoded.bytes)});
        canonical.append(std::move(encoded.canonical));
    }
    database_->putAll(rows);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Runs in list order, so for a key given twice the later value stays in memory.
        entries_.insert_or_assign(entries[i].first, Slot{{}, canonical[i]});
        noteIntKey(entries[i].first);
    }
}

void Box::remove(const BoxKey& key) {
    if (!containsKey(key))
        return;
    database_->remove(key);
    entries_.erase(key);
}

void Box::removeAll(const QList<BoxKey>& keys) {
    // Absent keys are not filtered out as in remove(); erase() simply ignores them.
    database_->removeAll(keys);
    for (const BoxKey& key : keys)
        entries_.erase(key);
}

// The automatic key counter is not reset: after clearing keys 0 to 4, add() still continues with
// 5.
qsizetype Box::clear() {
    const qsizetype count = length();
    if (count == 0)
        return 0;
    database_->clear();
    entries_.clear();
    return count;
}

void Box::sync() {
    database_->sync();
}

} // namespace tavelo
