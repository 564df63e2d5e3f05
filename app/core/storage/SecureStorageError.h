#pragma once

#include <QString>
#include <stdexcept>

namespace tavelo {

// The system's secure credential store could not be used (no Secret Service, a locked keyring,
// access refused, ...). The message names the store and says what to do.
class SecureStorageError : public std::runtime_error {
public:
    explicit SecureStorageError(const QString& message);
};

} // namespace tavelo
