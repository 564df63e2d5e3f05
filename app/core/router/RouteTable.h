#pragma once

#include "router/RouteDefinition.h"
#include "router/RouteMatch.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace tavelo {

// Routes by path pattern, name, screen, page style, the section that holds
// it, and the rules for its arguments.
class RouteTable {
public:
    RouteTable() = default;
    explicit RouteTable(std::vector<RouteDefinition> routes);

    // Matches `path` (query and fragment ignored, trailing slash tolerated) and builds the screen's
    // arguments. Throws RouteError for an unknown path or arguments that break the route's rules.
    RouteMatch resolve(const QString& path, const QVariant& payload = {}) const;

    // The path of a named route with its ":param" segments filled from `params` (percent-encoded).
    // Throws RouteError for an unknown name or a missing parameter.
    QString pathForName(const QString& name, const QVariantMap& params = {}) const;

    // The route whose pattern is exactly `pattern` ("/player"); null when there is none.
    const RouteDefinition* byPattern(const QString& pattern) const;
    const RouteDefinition* byName(const QString& name) const;
    const RouteDefinition* byId(const QString& id) const;
    const std::vector<RouteDefinition>& routes() const { return routes_; }

private:
    std::vector<RouteDefinition> routes_;
};

} // namespace tavelo
