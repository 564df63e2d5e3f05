#pragma once

#include "json/JsonReader.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One episode of a season answer's "episodes". Immutable.
class EpisodeModel {
    Q_GADGET
    QML_VALUE_TYPE(episodeModel)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString overview READ overview CONSTANT)
    Q_PROPERTY(int episodeNumber READ episodeNumber CONSTANT)
    Q_PROPERTY(int seasonNumber READ seasonNumber CONSTANT)
    Q_PROPERTY(QVariant runtime READ runtimeValue CONSTANT)
    Q_PROPERTY(QString durationText READ durationText CONSTANT)
    Q_PROPERTY(QString stillUrl READ stillUrl CONSTANT)

public:
    struct Fields {
        int id = 0;
        QString name;
        QString overview;
        int episodeNumber = 0;
        int seasonNumber = 0;
        std::optional<QString> stillPath;
        std::optional<int> runtime; // minutes
    };

    EpisodeModel() = default;
    explicit EpisodeModel(Fields fields)
        : f_(std::move(fields)) {}

    // Throws JsonReadError (also for a "vote_average" that is not a number).
    static EpisodeModel fromJson(const JsonReader& json);
    static EpisodeModel fromJson(const QJsonObject& json) { return fromJson(JsonReader(json)); }

    const Fields& fields() const { return f_; }
    int id() const { return f_.id; }
    const QString& name() const { return f_.name; }
    const QString& overview() const { return f_.overview; }
    int episodeNumber() const { return f_.episodeNumber; }
    int seasonNumber() const { return f_.seasonNumber; }
    const std::optional<QString>& stillPath() const { return f_.stillPath; }
    std::optional<int> runtime() const { return f_.runtime; }

    // "45m"; "" without a runtime of at least one minute.
    QString durationText() const;
    // The still at the poster size; "" without a path.
    QString stillUrl() const;

private:
    QVariant runtimeValue() const { return f_.runtime ? QVariant(*f_.runtime) : QVariant(); }

    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::EpisodeModel)
