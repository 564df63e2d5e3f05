#pragma once

#include "json/JsonReader.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The competition an event belongs to. Any present name is taken as text.
class LiveLeagueModel {
    Q_GADGET
    QML_VALUE_TYPE(liveLeagueModel)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    LiveLeagueModel() = default;
    explicit LiveLeagueModel(QString name)
        : name_(std::move(name)) {}

    static LiveLeagueModel fromJson(const JsonReader& json) {
        return LiveLeagueModel(json.optAnyAsText("name").value_or(QString()));
    }

    const QString& name() const { return name_; }

    friend bool operator==(const LiveLeagueModel&, const LiveLeagueModel&) = default;

private:
    QString name_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::LiveLeagueModel)
