#pragma once

#include <QString>
#include <concepts>
#include <variant>

namespace tavelo {

// The key of one box entry: an integer or a text, never both. The two kinds are kept apart: the
// integer 5 and the text "5" are different keys. Keys sort integers first (ascending), then texts
// (by UTF-16 code units, as QString compares), which is the order a box lists its entries in.
class BoxKey {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxKey(T key) // NOLINT: implicit by design, box.get(42)
        : value_(static_cast<qint64>(key)) {}
    BoxKey(const QString& key)
        : value_(key) {} // NOLINT: implicit by design
    BoxKey(const char* utf8)
        : value_(QString::fromUtf8(utf8)) {} // NOLINT: box.get("settings_theme")
    BoxKey(QLatin1String key)
        : value_(QString(key)) {} // NOLINT

    bool isInt() const { return std::holds_alternative<qint64>(value_); }
    bool isText() const { return !isInt(); }
    // The integer; 0 for a text key.
    qint64 toInt() const { return isInt() ? std::get<qint64>(value_) : 0; }
    // The text; "" for an integer key.
    QString toText() const { return isInt() ? QString() : std::get<QString>(value_); }
    // For messages: 42 or "42".
    QString describe() const;

    friend bool operator==(const BoxKey& a, const BoxKey& b) { return a.value_ == b.value_; }
    friend bool operator<(const BoxKey& a, const BoxKey& b);

private:
    std::variant<qint64, QString> value_;
};

} // namespace tavelo
