#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// One web player of the product backend: an embed site that plays a title inside a web page.
// Immutable; QML reads it as a value (name and badge in the selector's rows).
class StreamingServer {
    Q_GADGET
    QML_VALUE_TYPE(streamingServer)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString badge READ badge CONSTANT)
    Q_PROPERTY(int priority READ priority CONSTANT)

public:
    // Name what is known: StreamingServer({.name = "Nova", .priority = 2}).
    struct Fields {
        QString id{};
        QString name{};
        QString baseUrl{};
        std::optional<QString> query{};
        QString badge{};
        bool enabled = true;
        int priority = 0;
    };

    StreamingServer() = default;
    explicit StreamingServer(Fields fields)
        : f_(std::move(fields)) {}

    // Absent or null keys take their defaults; a present value of the wrong type throws
    // JsonReadError ("type" and "languages" are checked although nothing keeps them).
    static StreamingServer fromJson(const JsonReader& json);

    // The embed page of a title: baseUrl + "/movie/<id>" for a film, else
    // "/tv/<id>/<season>/<episode>", then "?" + query when the query is non-empty. Nothing is
    // encoded or normalised. A series without numbers opens its first episode.
    QString embedUrl(const QString& mediaType, int mediaId, std::optional<int> seasonNumber,
                     std::optional<int> episodeNumber) const;

    const QString& id() const { return f_.id; }
    const QString& name() const { return f_.name; }
    const QString& baseUrl() const { return f_.baseUrl; }
    const std::optional<QString>& query() const { return f_.query; }
    const QString& badge() const { return f_.badge; }
    bool enabled() const { return f_.enabled; }
    int priority() const { return f_.priority; }

    friend bool operator==(const StreamingServer& a, const StreamingServer& b) {
        return a.f_.id == b.f_.id && a.f_.name == b.f_.name && a.f_.baseUrl == b.f_.baseUrl &&
               a.f_.query == b.f_.query && a.f_.badge == b.f_.badge &&
               a.f_.enabled == b.f_.enabled && a.f_.priority == b.f_.priority;
    }

private:
    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::StreamingServer)
