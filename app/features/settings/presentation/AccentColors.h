#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace tavelo {

// The accent colours the user can choose, by name, in the order the picker lists them.
class AccentColors {
public:
    struct Entry {
        QString name;
        QColor color; // opaque 24-bit RGB
    };

    static const QList<Entry>& table();
    // The colour of `name`, or none for a name that is not in the table.
    static std::optional<QColor> find(const QString& name);
    // Neon Green, the first entry and the fallback for unknown names.
    static QColor defaultColor();
};

} // namespace tavelo
