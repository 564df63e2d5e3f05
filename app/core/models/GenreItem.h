#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A genre chip of the home page; "All" has no id.
struct GenreItem {
    Q_GADGET
    QML_VALUE_TYPE(genreItem)
    Q_PROPERTY(QVariant id READ idValue CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    std::optional<int> id;
    QString name;

    // All, Action, Sci-Fi, Drama, Horror, Comedy, Thriller, Romance, Animation (film genre ids).
    static const QList<GenreItem>& homeGenres();

private:
    QVariant idValue() const { return id ? QVariant(*id) : QVariant(); }
};

} // namespace tavelo
