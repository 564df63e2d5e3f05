#pragma once

#include <QString>

namespace tavelo {

// The usage events the client reports; each travels under its wire name.
enum class AnalyticsEvent {
    appOpen,   // "app_open": start-up
    search,    // "search": a submitted search, with its query
    mediaView, // "media_view": a title page, with the title's id and type
    playStart, // "play_start": the source selector, with the title and the chosen server
    playError, // "play_error": reserved on the wire
};

QString analyticsWireName(AnalyticsEvent event);

// The optional texts of an event; empty ones are not sent. Callers name what they have:
// {.query = text}.
struct AnalyticsDetails {
    QString mediaId{};
    QString mediaType{};
    QString query{};
    QString serverId{};
};

} // namespace tavelo
