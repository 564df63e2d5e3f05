/*
 * Builds the error's message and its key path, which grows from the inside out as each enclosing
 * reader rethrows the error through nestedIn().
 */
#include "json/JsonReadError.h"

namespace tavelo {

namespace {
std::string describe(const QString& key, const QString& expected) {
    const QString where = key.isEmpty() ? QStringLiteral("body") : key;
    return QStringLiteral("JSON value at \"%1\" is not %2").arg(where, expected).toStdString();
}
} // namespace

JsonReadError::JsonReadError(QString key, QString expected)
    : std::runtime_error(describe(key, expected))
    , key_(std::move(key))
    , expected_(std::move(expected)) {}

JsonReadError JsonReadError::nestedIn(const QString& parent) const {
    if (key_.isEmpty())
        return {parent, expected_};
    // An index joins without a dot: "[0]" under "ids" gives "ids[0]", while "name" gives
    // "ids.name".
    const bool index = key_.startsWith(u'[');
    return {index ? parent + key_ : parent + u'.' + key_, expected_};
}

} // namespace tavelo
