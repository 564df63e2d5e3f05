#pragma once

#include <QString>
#include <stdexcept>

namespace tavelo {

// Any failure of the local store: a box that cannot be opened (wrong key, damaged file, in use by
// another process), a write that did not reach the disk, a value of a type the store cannot hold,
// or a box looked up before it was opened. The message names the box.
class BoxError : public std::runtime_error {
public:
    BoxError(QString boxName, const QString& message);

    const QString& boxName() const { return boxName_; }

private:
    QString boxName_;
};

} // namespace tavelo
