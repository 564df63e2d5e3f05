#pragma once

#include "json/JsonReader.h"

#include <QString>

namespace tavelo {

// One stream link a scraper server found. `orgUri` is what the native player opens; `label` is
// what the viewer sees.
struct ScraperSource {
    QString id{};
    QString orgUri{};
    QString quality{};
    QString label{};

    // Every key is text; absent or null reads as "". A value of another type throws
    // JsonReadError, which spoils the whole answer it came in.
    static ScraperSource fromJson(const JsonReader& json);

    friend bool operator==(const ScraperSource&, const ScraperSource&) = default;
};

} // namespace tavelo
