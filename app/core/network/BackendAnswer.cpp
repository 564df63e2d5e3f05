/*
 * Passes a parsed backend answer on only when `success` is a real boolean: 1 or "true" yields
 * nothing.
 */
#include "network/BackendAnswer.h"

namespace tavelo {

std::optional<JsonReader> BackendAnswer::successful(const QByteArray& body) {
    JsonReader json = JsonReader::parse(body);
    const QJsonValue success = json.value("success");
    if (!success.isBool() || !success.toBool())
        return std::nullopt;
    return json;
}

} // namespace tavelo
