#pragma once

#include "live_sports/data/LiveSportsEnums.h"
#include "json/JsonReader.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One broadcast feed of an event: a page the web player opens.
class LiveStreamModel {
    Q_GADGET
    QML_VALUE_TYPE(liveStreamModel)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString provider READ provider CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString displayLabel READ displayLabel CONSTANT)
    Q_PROPERTY(QString details READ details CONSTANT)

public:
    struct Fields {
        QString id{};
        QString provider{};
        QString url{};
        std::optional<QString> label{};
        std::optional<QString> quality{};
        std::optional<QString> language{};
    };

    LiveStreamModel() = default;
    explicit LiveStreamModel(Fields fields)
        : f_(std::move(fields)) {}

    // Checks the keys nothing keeps as well: `viewers` must be a number and `type` text.
    static LiveStreamModel fromJson(const JsonReader& json);

    const QString& id() const { return f_.id; }
    const QString& provider() const { return f_.provider; }
    const QString& url() const { return f_.url; }
    const std::optional<QString>& label() const { return f_.label; }
    const std::optional<QString>& quality() const { return f_.quality; }
    const std::optional<QString>& language() const { return f_.language; }

    // The row's title: the label, else provider + " Feed".
    QString displayLabel() const;
    // The row's second line: quality ("HD" without one) and language ("English" without one)
    // joined by " • ".
    QString details() const;

    friend bool operator==(const LiveStreamModel& a, const LiveStreamModel& b) {
        return a.f_.id == b.f_.id && a.f_.provider == b.f_.provider && a.f_.url == b.f_.url &&
               a.f_.label == b.f_.label && a.f_.quality == b.f_.quality &&
               a.f_.language == b.f_.language;
    }

private:
    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::LiveStreamModel)
