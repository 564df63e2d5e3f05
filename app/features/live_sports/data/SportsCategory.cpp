/*
 * Holds the fixed table of sports offered as filters. The list is built on the first call and the
 * same instance is returned by reference afterwards, so callers need no copy.
 */
#include "live_sports/data/SportsCategory.h"

namespace tavelo {

const QList<SportsCategory>& SportsCategory::all() {
    // The id is the text to match against an event's sport, while the label is only for display:
    // "soccer" is shown as "Football".
    static const QList<SportsCategory> categories{
        {QStringLiteral("soccer"), QStringLiteral("Football"), QStringLiteral("⚽")},
        {QStringLiteral("cricket"), QStringLiteral("Cricket"), QStringLiteral("🏏")},
        {QStringLiteral("basketball"), QStringLiteral("Basketball"), QStringLiteral("🏀")},
        {QStringLiteral("tennis"), QStringLiteral("Tennis"), QStringLiteral("🎾")},
        {QStringLiteral("racing"), QStringLiteral("Racing"), QStringLiteral("🏎️")},
        {QStringLiteral("combat"), QStringLiteral("Fight"), QStringLiteral("🥊")},
        {QStringLiteral("hockey"), QStringLiteral("Hockey"), QStringLiteral("🏒")},
        {QStringLiteral("baseball"), QStringLiteral("Baseball"), QStringLiteral("⚾")},
        {QStringLiteral("rugby"), QStringLiteral("Rugby"), QStringLiteral("🏉")},
        {QStringLiteral("golf"), QStringLiteral("Golf"), QStringLiteral("⛳")},
    };
    return categories;
}

} // namespace tavelo
