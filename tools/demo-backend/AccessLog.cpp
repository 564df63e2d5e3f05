/*
 * Turns each entry into one compact JSON line and adds it to the memory copy and the unbuffered
 * file under one mutex, so both get lines in the same order.
 */
#include "AccessLog.h"

#include <QJsonDocument>

namespace demo {

AccessLog::AccessLog(const QString& path)
    : file_(path) {}

bool AccessLog::open(QString* error) {
    const std::lock_guard lock(mutex_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot open %1: %2").arg(file_.fileName(), file_.errorString());
        return false;
    }
    return true;
}

void AccessLog::append(const QJsonObject& entry) {
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    const std::lock_guard lock(mutex_);
    lines_ += line;
    file_.write(line);
}

QByteArray AccessLog::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

void AccessLog::clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
    // The next append has to start at offset 0; writing at the old offset would leave a gap in
    // front of it.
    file_.resize(0);
    file_.seek(0);
}

} // namespace demo
