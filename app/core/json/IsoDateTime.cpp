/*
 * Writes date-times as local ISO text with milliseconds and no zone, and reads ISO text back into
 * local date-times. parse() moves a Scanner once from left to right, collects the fields, and lets
 * QDate and QTime judge their ranges. Text that does not fit gives nullopt, not an exception.
 */
#include "json/IsoDateTime.h"

#include <cstdlib>

namespace tavelo {

namespace {

// A cursor over text it does not own, so the text must outlive it. accept() moves on only when the
// character matches, which lets parse() try an optional separator by simply calling it.
class Scanner {
public:
    explicit Scanner(QStringView text)
        : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    bool accept(char16_t c) {
        if (!atEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Limited to ASCII, because digits() subtracts u'0' and digits of other scripts would give
    // wrong values.
    bool peekDigit() const { return !atEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9'; }
    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!peekDigit())
                return std::nullopt;
            value = value * 10 + (text_[pos_++].unicode() - u'0');
        }
        return value;
    }
    // At the end this is a null QChar, which equals neither sign in the zone test.
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

void appendPadded(QString& out, int value, int width) {
    out += QString::number(value).rightJustified(width, u'0');
}

} // namespace

QString IsoDateTime::format(const QDateTime& value) {
    if (!value.isValid())
        return {};
    const QDateTime local = value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    QString out;
    // The length with a four-digit year, as in "2024-01-15T10:30:00.000".
    out.reserve(23);
    const int year = date.year();
    if (year >= 0 && year <= 9999) {
        appendPadded(out, year, 4);
    } else {
        // Years outside 0 to 9999 need a sign and six digits: 12345 becomes "+012345" and -44
        // becomes "-000044".
        out += year < 0 ? u'-' : u'+';
        appendPadded(out, std::abs(year), 6);
    }
    out += u'-';
    appendPadded(out, date.month(), 2);
    out += u'-';
    appendPadded(out, date.day(), 2);
    out += u'T';
    appendPadded(out, time.hour(), 2);
    out += u':';
    appendPadded(out, time.minute(), 2);
    out += u':';
    appendPadded(out, time.second(), 2);
    out += u'.';
    appendPadded(out, time.msec(), 3);
    return out;
}

std::optional<QDateTime> IsoDateTime::parse(QStringView text) {
    Scanner s(text);
    int sign = 1;
    if (s.accept(u'-'))
        sign = -1;
    else
        s.accept(u'+');
    const auto yearDigits = s.digits(4);
    if (!yearDigits)
        return std::nullopt;
    int year = *yearDigits;
    // Expanded years ("+012345") have six digits.
    for (int extra = 0; extra < 2 && s.peekDigit(); ++extra)
        year = year * 10 + *s.digits(1);
    // The sign comes last, after all digits are in: "-000044" is gathered as 44 and becomes -44.
    year *= sign;
    s.accept(u'-');
    const auto month = s.digits(2);
    s.accept(u'-');
    const auto day = s.digits(2);
    if (!month || !day)
        return std::nullopt;
    const QDate date(year, *month, *day);
    if (!date.isValid())
        return std::nullopt;

    // Parts that are absent keep these zeros: a date alone means local midnight, and "T09" means
    // 09:00:00.000.
    int hour = 0, minute = 0, second = 0, msec = 0;
    std::optional<int> offsetSeconds;
    if (!s.atEnd()) {
        if (!s.accept(u'T') && !s.accept(u' '))
            return std::nullopt;
        const auto h = s.digits(2);
        if (!h)
            return std::nullopt;
        hour = *h;
        s.accept(u':');
        if (const auto m = s.digits(2)) {
            minute = *m;
            s.accept(u':');
            if (const auto sec = s.digits(2)) {
                second = *sec;
                if (s.accept(u'.') || s.accept(u',')) {
                    if (!s.peekDigit())
                        return std::nullopt;
                    // Each digit weighs a tenth of the one before: ".5" gives 500 and ".1234"
                    // gives 100 + 20 + 3. From the fourth digit the scale is 0, so further digits
                    // are read but cut off, not rounded.
                    int scale = 100;
                    while (s.peekDigit()) {
                        msec += *s.digits(1) * scale;
                        scale /= 10;
                    }
                }
            }
        }
        s.accept(u' ');
        if (s.accept(u'Z') || s.accept(u'z')) {
            offsetSeconds = 0;
        } else if (s.peek() == u'+' || s.peek() == u'-') {
            // Both branches consume the sign, so the hour digits come next.
            const int zoneSign = s.accept(u'-') ? -1 : (s.accept(u'+'), 1);
            const auto zh = s.digits(2);
            if (!zh)
                return std::nullopt;
            s.accept(u':');
            const int zm = s.digits(2).value_or(0);
            if (*zh > 23 || zm > 59)
                return std::nullopt;
            // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds; with a minus sign it is -19800.
            offsetSeconds = zoneSign * (*zh * 3600 + zm * 60);
        }
        // Leftover characters reject the whole text.
        if (!s.atEnd())
            return std::nullopt;
    }
    // QTime rejects hour 24 and second 60, so a leap second does not parse.
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    // With a zone the text names an instant, which is converted: 12:00 at "+02:00" is 10:00 UTC,
    // shown in local time. Without one the fields already are local time, which is how output of
    // format() is read back.
    if (offsetSeconds)
        return QDateTime(date, time, Qt::OffsetFromUTC, *offsetSeconds).toLocalTime();
    return QDateTime(date, time, Qt::LocalTime);
}

} // namespace tavelo
