#pragma once

#include "json/JsonReader.h"

#include <QByteArray>
#include <optional>

namespace tavelo {

// The product backend answers every query with one JSON object whose `success` says whether the
// rest of it holds anything.
class BackendAnswer {
public:
    // The answer when its `success` is the boolean true; nothing for any other value or none.
    // Throws JsonReadError for a body that is not a JSON object.
    static std::optional<JsonReader> successful(const QByteArray& body);
};

} // namespace tavelo
