#pragma once

#include "json/JsonReader.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One side of a match. Any present value is taken as text.
class LiveTeamModel {
    Q_GADGET
    QML_VALUE_TYPE(liveTeamModel)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString logo READ logoText CONSTANT)
    Q_PROPERTY(QString initial READ initial CONSTANT)

public:
    LiveTeamModel() = default;
    LiveTeamModel(QString name, std::optional<QString> logo)
        : name_(std::move(name))
        , logo_(std::move(logo)) {}

    static LiveTeamModel fromJson(const JsonReader& json);

    const QString& name() const { return name_; }
    const std::optional<QString>& logo() const { return logo_; }
    QString logoText() const { return logo_.value_or(QString()); }
    // What the badge shows without a logo: the name's first letter upper-cased, "?" without one.
    QString initial() const;

    friend bool operator==(const LiveTeamModel&, const LiveTeamModel&) = default;

private:
    QString name_;
    std::optional<QString> logo_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::LiveTeamModel)
