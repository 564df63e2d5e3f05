#pragma once

#include <QString>
#include <stdexcept>

namespace tavelo {

// A home row that could not be fetched. Its text reads "Exception: " and the message shown to
// the user (the catalogue's own "status_message" or the row's fixed text).
class HomeFeedError : public std::runtime_error {
public:
    static inline const QString kPrefix = QStringLiteral("Exception: ");

    explicit HomeFeedError(const QString& message)
        : std::runtime_error((kPrefix + message).toStdString())
        , message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace tavelo
