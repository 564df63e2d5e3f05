/*
 * Carries a QString message as the UTF-8 text of what().
 */
#include "storage/SecureStorageError.h"

namespace tavelo {

SecureStorageError::SecureStorageError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

} // namespace tavelo
