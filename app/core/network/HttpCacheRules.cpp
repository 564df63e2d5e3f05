/*
 * Turns caching headers into three decisions: whether an answer may be stored, until when it
 * counts as fresh, and which headers remain after a revalidation. The first two share one
 * Cache-Control parser, and header dates are converted to epoch milliseconds before any
 * arithmetic. Returning the response time itself is how an entry is marked stale from the start.
 */
#include "network/HttpCacheRules.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace tavelo {

namespace {
struct CacheControl {
    bool noStore = false;
    bool noCache = false;
    std::optional<qint64> maxAge; // seconds
};

// Splits at commas and ignores unknown directives, so an empty or absent header leaves every field
// at its default.
CacheControl parseCacheControl(const QByteArray& value) {
    CacheControl result;
    for (QByteArray directive : value.split(',')) {
        directive = directive.trimmed();
        const auto eq = directive.indexOf('=');
        const QByteArray name = (eq < 0 ? directive : directive.left(eq)).trimmed().toLower();
        QByteArray argument = eq < 0 ? QByteArray() : directive.mid(eq + 1).trimmed();
        // Accepts the quoted form too: max-age="60" reads as 60. The size check keeps a lone quote
        // from counting as both ends.
        if (argument.size() >= 2 && argument.startsWith('"') && argument.endsWith('"'))
            argument = argument.mid(1, argument.size() - 2);
        if (name == "no-store") {
            result.noStore = true;
        } else if (name == "no-cache") {
            result.noCache = true;
        } else if (name == "max-age") {
            bool ok = false;
            const qint64 seconds = argument.toLongLong(&ok);
            // Of two max-age directives the smaller wins; a malformed one means "stale".
            const qint64 value = ok && seconds >= 0 ? seconds : 0;
            result.maxAge = result.maxAge ? std::min(*result.maxAge, value) : value;
        }
    }
    return result;
}

// IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT". Qt's RFC 2822 reader wants a numeric zone.
std::optional<qint64> parseHttpDate(const QByteArray& value) {
    // Only the three zone letters are cut and the space before them stays, so "08:49:37 GMT"
    // becomes "08:49:37 +0000".
    QString text = QString::fromLatin1(value.trimmed());
    if (text.endsWith(QLatin1String(" GMT")) || text.endsWith(QLatin1String(" UTC")))
        text = text.chopped(3) + QLatin1String("+0000");
    const QDateTime date = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!date.isValid())
        return std::nullopt;
    return date.toMSecsSinceEpoch();
}
} // namespace

bool HttpCacheRules::isStorable(const HttpHeaders& headers) {
    return !parseCacheControl(headers.value("Cache-Control")).noStore &&
           headers.value("Vary").trimmed() != "*";
}

qint64 HttpCacheRules::freshUntil(const HttpHeaders& headers, qint64 responseTime) {
    const CacheControl control = parseCacheControl(headers.value("Cache-Control"));
    if (control.noCache)
        return responseTime;
    bool ageOk = false;
    // A missing or unreadable Age parses as 0 and a negative one is raised to 0, so Age can only
    // shorten the lifetime.
    const qint64 age = std::max<qint64>(0, headers.value("Age").trimmed().toLongLong(&ageOk));
    qint64 lifetime = 0;
    if (control.maxAge) {
        lifetime = *control.maxAge * 1000;
    } else if (headers.contains("Expires")) {
        // An invalid Expires (such as "0") means already expired.
        const auto expires = parseHttpDate(headers.value("Expires"));
        if (!expires)
            return responseTime;
        // Measuring from the server's own Date keeps a wrong clock on either side out of the
        // lifetime; without a usable Date the response time stands in.
        const qint64 date = parseHttpDate(headers.value("Date")).value_or(responseTime);
        lifetime = *expires - date;
    } else {
        return responseTime;
    }
    // With max-age=600 and Age 100, an answer received at 1000000 is fresh until 1000000 + 600000
    // - 100000 = 1500000. An Age beyond the lifetime gives the response time, never an earlier
    // moment.
    return std::max(responseTime, responseTime + lifetime - (ageOk ? age * 1000 : 0));
}

HttpHeaders HttpCacheRules::merge(const HttpHeaders& stored, const HttpHeaders& update) {
    HttpHeaders merged = stored;
    for (const auto& [name, value] : update.fields()) {
        if (QByteArrayView(name).compare("Content-Length", Qt::CaseInsensitive) != 0)
            merged.set(name, value);
    }
    return merged;
}

} // namespace tavelo
