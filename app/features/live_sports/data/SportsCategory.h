#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One filter chip of the live-sports page: the sport identifier it selects, its label and emoji.
class SportsCategory {
    Q_GADGET
    QML_VALUE_TYPE(sportsCategory)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)

public:
    SportsCategory() = default;
    SportsCategory(QString id, QString label, QString emoji)
        : id_(std::move(id))
        , label_(std::move(label))
        , emoji_(std::move(emoji)) {}

    // The ten sports of the chips, in the order they are shown (after "All Sports").
    static const QList<SportsCategory>& all();

    const QString& id() const { return id_; }
    const QString& label() const { return label_; }
    const QString& emoji() const { return emoji_; }

private:
    QString id_;
    QString label_;
    QString emoji_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::SportsCategory)
