#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One cast member of a film or series details record (the first fifteen are kept).
struct CastMember {
    Q_GADGET
    QML_VALUE_TYPE(castMember)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString character MEMBER character CONSTANT)
    Q_PROPERTY(QString profileUrl READ profileUrl CONSTANT)

public:
    int id = 0;
    QString name;
    QString character;
    std::optional<QString> profilePath;

    // Portrait at w185, or "" without a path.
    QString profileUrl() const;

    static CastMember fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

using MovieCastMember = CastMember;
using SeriesCastMember = CastMember;

} // namespace tavelo
