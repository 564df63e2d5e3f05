#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One direct stream of the media backend, with the request headers it must be fetched with.
// Reading never fails: every value is converted to text, "" when absent or null.
struct MovieBoxSource {
    Q_GADGET
    QML_VALUE_TYPE(movieBoxSource)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(QString format MEMBER format CONSTANT)
    Q_PROPERTY(QString provider MEMBER provider CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QVariantMap headerMap READ headerMap CONSTANT)

public:
    QString url;
    QString quality;  // for example "1080P"
    QString format;   // container or stream format
    QString provider; // "hindi" in it promotes the stream
    QMap<QString, QString> headers;

    // "<provider> • <quality>", or whichever of the two is non-empty.
    QString label() const;
    // "MovieBoxSource(provider: …, quality: …, url: …)", for logs.
    QString toString() const;
    QVariantMap headerMap() const;

    // `headers` is empty when its value is not an object; its keys and values become text.
    static MovieBoxSource fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // The same stream: equal url, provider and quality.
    bool isSameStream(const MovieBoxSource& other) const {
        return url == other.url && provider == other.provider && quality == other.quality;
    }

    friend bool operator==(const MovieBoxSource&, const MovieBoxSource&) = default;
};

} // namespace tavelo
