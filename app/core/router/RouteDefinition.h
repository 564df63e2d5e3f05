#pragma once

#include "router/PageStyle.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <utility>

namespace tavelo {

class RoutePage;

// One entry of the route table, written as
//     RouteDefinition("genre_media", "genre_media", "/genre/:id", "GenreMediaScreen", Plain)
//         .withArguments(...).withPage(...).withSetup(...)
struct RouteDefinition {
    // The screen's arguments from the raw path parameters (texts) and the navigation payload;
    // throws RouteError when they break the route's rules.
    using Arguments =
        std::function<QVariantMap(const QVariantMap& params, const QVariant& payload)>;
    // Runs once when the page is created: builds the controllers the page owns (see RoutePage).
    using Setup = std::function<void(RoutePage& page)>;

    RouteDefinition(QString id, QString name, QString pattern, QString screen, PageStyle style)
        : id(std::move(id))
        , name(std::move(name))
        , pattern(std::move(pattern))
        , screen(std::move(screen))
        , style(style) {}

    // The page belongs to `section`'s stack (as its first page when `first`).
    RouteDefinition&& inSection(int index, bool first) && {
        section = index;
        sectionRoot = first;
        return std::move(*this);
    }
    RouteDefinition&& withArguments(Arguments fn) && {
        arguments = std::move(fn);
        return std::move(*this);
    }
    RouteDefinition&& withPage(QString file) && {
        page = std::move(file);
        return std::move(*this);
    }
    RouteDefinition&& withSetup(Setup fn) && {
        setup = std::move(fn);
        return std::move(*this);
    }

    QString id;      // stable key of the route, also for routes without a name
    QString name;    // the name screens push by; empty for unnamed routes
    QString pattern; // "/media/:type/:id"
    QString screen;  // the screen's class name
    QString page;    // the screen's QML file inside the module ("" until the screen exists)
    PageStyle style = PageStyle::Plain;
    int section = -1;         // the section whose stack holds the page; -1 = the root navigator
    bool sectionRoot = false; // the section's first page
    Arguments arguments;      // none: the screen takes no arguments
    Setup setup;              // none: the page owns no controllers
};

} // namespace tavelo
