/*
 * Holds the fixed genre chips, built once on the first call and returned by reference afterwards,
 * with the chip that has no id in front.
 */
#include "models/GenreItem.h"

namespace tavelo {

const QList<GenreItem>& GenreItem::homeGenres() {
    static const QList<GenreItem> genres{
        {std::nullopt, QStringLiteral("All")}, {28, QStringLiteral("Action")},
        {878, QStringLiteral("Sci-Fi")},       {18, QStringLiteral("Drama")},
        {27, QStringLiteral("Horror")},        {35, QStringLiteral("Comedy")},
        {53, QStringLiteral("Thriller")},      {10749, QStringLiteral("Romance")},
        {16, QStringLiteral("Animation")},
    };
    return genres;
}

} // namespace tavelo
