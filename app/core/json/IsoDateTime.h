#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace tavelo {

// ISO-8601 local date-times as stored entries keep them: "2025-03-01T21:14:05.123", no zone.
class IsoDateTime {
public:
    // Local date-time with milliseconds, no zone designator. An invalid value gives "".
    static QString format(const QDateTime& value);

    // Accepts "YYYY-MM-DD", optionally followed by "T" or " " and "HH", "HH:MM", "HH:MM:SS" or
    // "HH:MM:SS.f..." (any number of fraction digits; kept to the millisecond), and an optional
    // zone "Z", "+HH", "+HH:MM" or "+HHMM". Text without a zone is local time; text with one is
    // converted to local time. Nothing for anything else.
    static std::optional<QDateTime> parse(QStringView text);
};

} // namespace tavelo
