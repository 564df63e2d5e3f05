/*
 * Keeps one process-wide table from box name to open Box, together with the directory their files
 * live in. init must come first: filePath, and so the first open of a name, throws until a
 * directory is set. open adds to the table, box and isOpen only look at it, and closeAll empties
 * it. The table owns the boxes, so callers hold plain references.
 */
#include "storage/Boxes.h"

#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxError.h"

#include <QDir>
#include <QRegularExpression>
#include <map>
#include <memory>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcBoxes, "tavelo.storage.Boxes")
} // namespace

namespace tavelo {
namespace {

// The unique_ptr keeps a Box at one address while the map changes, so references handed out stay
// valid until the entry is cleared.
struct Registry {
    std::optional<QString> directory;
    std::map<QString, std::unique_ptr<Box>> open;
};

Registry& registry() {
    static Registry value;
    return value;
}

void checkName(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]{1,64}$"));
    if (!valid.match(name).hasMatch())
        throw BoxError(
            name, QStringLiteral("'%1' is not a valid box name (lower-case letters, digits and _)")
                      .arg(name));
}

} // namespace

void Boxes::init(const QString& directory) {
    // Closing comes before the check, so a failed init leaves no box open but keeps the earlier
    // directory.
    closeAll();
    if (directory.isEmpty() || !QDir().mkpath(directory))
        throw BoxError(QString(),
                       QStringLiteral("The box directory '%1' cannot be created").arg(directory));
    registry().directory = QDir(directory).absolutePath();
}

bool Boxes::isInitialized() {
    return registry().directory.has_value();
}

QString Boxes::directory() {
    return registry().directory.value_or(QString());
}

QString Boxes::filePath(const QString& name) {
    // The name becomes a file name, and the check admits no slash or dot that could lead out of
    // the directory.
    checkName(name);
    if (!isInitialized())
        throw BoxError(
            name,
            QStringLiteral("Box '%1' cannot be opened: the store is not initialized").arg(name));
    return QDir(*registry().directory).filePath(name + QStringLiteral(".box"));
}

Box& Boxes::box(const QString& name) {
    const auto it = registry().open.find(name);
    if (it == registry().open.end())
        throw BoxError(name, QStringLiteral("Box '%1' is not open").arg(name));
    return *it->second;
}

bool Boxes::isOpen(const QString& name) {
    return registry().open.count(name) > 0;
}

Box& Boxes::open(const QString& name, const QByteArray& key) {
    const auto it = registry().open.find(name);
    if (it != registry().open.end()) {
        if (!key.isEmpty() && !it->second->isEncrypted())
            throw BoxError(name,
                           QStringLiteral("Box '%1' is already open without encryption").arg(name));
        return *it->second;
    }
    const QString path = filePath(name);
    // Box::open runs before the emplace, so a throw leaves nothing registered under the name.
    std::unique_ptr<Box> box = Box::open(name, path, key);
    qCDebug(lcBoxes).noquote() << "Opened" << name << (key.isEmpty() ? "(plain)" : "(encrypted)")
                               << "with" << box->length() << "entries";
    return *registry().open.emplace(name, std::move(box)).first->second;
}

void Boxes::closeAll() {
    registry().open.clear();
}

} // namespace tavelo
