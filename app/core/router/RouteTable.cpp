/*
 * Turns paths into matches and route names into paths by scanning the routes in table order.
 * resolve() cuts a path into segments, compares them with each pattern, collects the parameters
 * and lets the route's own rule build the arguments. pathForName() goes the other way, and
 * resolve() undoes its encoding, so a parameter survives the round trip. Matches point into
 * routes_, so the table must outlive them and the pages made from them.
 */
#include "router/RouteTable.h"

#include "router/RouteArguments.h"
#include "router/RouteError.h"
#include "router/RoutePage.h"

#include <QUrl>

namespace tavelo {

namespace {

QStringList segmentsOf(const QString& pattern) {
    // Skipping empty parts drops the one before the leading slash: "/genre/:id" gives "genre" and
    // ":id", and "/" gives an empty list.
    return pattern.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

RouteTable::RouteTable(std::vector<RouteDefinition> routes)
    : routes_(std::move(routes)) {}

RouteMatch RouteTable::resolve(const QString& path, const QVariant& payload) const {
    if (!path.startsWith(u'/'))
        throw RouteError(
            QStringLiteral("A path starts with \"/\", got \"%1\"").arg(path).toStdString());
    // The query goes first so that a slash before it counts as trailing: "/genre/5/?x=1" becomes
    // "/genre/5/", then "/genre/5".
    QString bare = path;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        if (bare[i] == u'?' || bare[i] == u'#') {
            bare.truncate(i);
            break;
        }
    }
    if (bare.size() > 1 && bare.endsWith(u'/'))
        bare.chop(1);
    // Empty segments inside the path ("/media//5") never match a pattern.
    const QStringList segments =
        bare == QStringLiteral("/") ? QStringList() : bare.mid(1).split(u'/');

    for (const RouteDefinition& route : routes_) {
        const QStringList pattern = segmentsOf(route.pattern);
        if (pattern.size() != segments.size())
            continue;
        QVariantMap params;
        bool matches = true;
        for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
            // Decoding comes after the split, so an encoded slash stays inside its segment:
            // "a%2Fb" is one parameter, "a/b".
            const QString decoded = QUrl::fromPercentEncoding(segments[i].toUtf8());
            if (decoded.isEmpty())
                matches = false;
            else if (pattern[i].startsWith(u':'))
                params.insert(pattern[i].mid(1), decoded);
            else
                matches = pattern[i] == decoded;
        }
        if (!matches)
            continue;

        RouteMatch match;
        match.route = &route;
        match.location = bare;
        match.params = params;
        match.payload = payload;
        // The first matching pattern decides: when its rule throws, no later route is tried.
        if (route.arguments)
            match.args = route.arguments(params, payload);
        return match;
    }
    throw RouteError(QStringLiteral("No route matches \"%1\"").arg(path).toStdString());
}

QString RouteTable::pathForName(const QString& name, const QVariantMap& params) const {
    const RouteDefinition* route = byName(name);
    if (!route)
        throw RouteError(QStringLiteral("No route is named \"%1\"").arg(name).toStdString());
    QStringList parts;
    for (const QString& segment : segmentsOf(route->pattern)) {
        if (!segment.startsWith(u':')) {
            parts << segment;
            continue;
        }
        const QString key = segment.mid(1);
        const QString value = params.value(key).toString();
        // An absent parameter also reads as empty text, and resolve() would not match an empty
        // segment.
        if (value.isEmpty())
            throw RouteError(
                QStringLiteral("Route \"%1\" needs the parameter %2").arg(name, key).toStdString());
        parts << QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    return u'/' + parts.join(u'/');
}

const RouteDefinition* RouteTable::byPattern(const QString& pattern) const {
    for (const RouteDefinition& route : routes_) {
        if (route.pattern == pattern)
            return &route;
    }
    return nullptr;
}

const RouteDefinition* RouteTable::byName(const QString& name) const {
    // Unnamed routes carry an empty name, so an empty lookup would otherwise find the first of
    // them.
    if (name.isEmpty())
        return nullptr;
    for (const RouteDefinition& route : routes_) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

const RouteDefinition* RouteTable::byId(const QString& id) const {
    for (const RouteDefinition& route : routes_) {
        if (route.id == id)
            return &route;
    }
    return nullptr;
}

} // namespace tavelo
