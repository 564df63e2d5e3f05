#pragma once

#include "router/RouteDefinition.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tavelo {

// A path resolved against the route table, with the screen's arguments already checked.
struct RouteMatch {
    const RouteDefinition* route = nullptr;
    QString location;   // the normalised path
    QVariantMap params; // path parameters as texts
    QVariantMap args;   // the screen's arguments (RouteArguments)
    QVariant payload;   // the payload as handed over
};

} // namespace tavelo
