#pragma once

#include <QLatin1StringView>
#include <QString>
#include <cstddef>

namespace tavelo {

// A JSON key given as a literal ("vote_count"). Keeps its length, so looking it up allocates
// nothing.
class JsonKey {
public:
    template <std::size_t N>
    constexpr JsonKey(const char (&text)[N]) // NOLINT: implicit by design, keys are literals
        : view_(text, qsizetype(N - 1)) {}
    constexpr explicit JsonKey(QLatin1StringView view)
        : view_(view) {}

    constexpr QLatin1StringView view() const { return view_; }
    QString toString() const { return QString(view_); }

private:
    QLatin1StringView view_;
};

} // namespace tavelo
