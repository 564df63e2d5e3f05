/*
 * Reads a team from JSON and derives its badge text; an absent name becomes empty text, giving
 * "?".
 */
#include "live_sports/data/LiveTeamModel.h"

namespace tavelo {

LiveTeamModel LiveTeamModel::fromJson(const JsonReader& json) {
    return LiveTeamModel(json.optAnyAsText("name").value_or(QString()), json.optAnyAsText("logo"));
}

QString LiveTeamModel::initial() const {
    return name_.isEmpty() ? QStringLiteral("?") : name_.left(1).toUpper();
}

} // namespace tavelo
