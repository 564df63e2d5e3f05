#pragma once

#include <QString>
#include <stdexcept>

namespace tavelo {

// A JSON answer that breaks the reading rules: a present value of the wrong type, or a body that
// is not a JSON object. `key` names where: "vote_count", "results[3].genre_ids[0]", or "" for the
// body itself. The whole parse fails; callers take their failure path.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(QString key, QString expected);

    const QString& key() const { return key_; }
    // What the key should have held: "an integer", "a string", "a JSON object", ...
    const QString& expected() const { return expected_; }

    // The same error seen from the enclosing object: `parent` + "." + key (or `parent` + "[i]").
    JsonReadError nestedIn(const QString& parent) const;

private:
    QString key_;
    QString expected_;
};

} // namespace tavelo
