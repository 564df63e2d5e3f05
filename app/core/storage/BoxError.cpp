/*
 * Builds an exception whose what() text is the message in UTF-8.
 */
#include "storage/BoxError.h"

namespace tavelo {

BoxError::BoxError(QString boxName, const QString& message)
    : std::runtime_error(message.toStdString())
    , boxName_(std::move(boxName)) {}

} // namespace tavelo
