#include "video/BoundedThread.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcBoundedThread, "tavelo.playback.BoundedThread")
} // namespace

namespace tavelo {

BoundedThread::BoundedThread(const QString& name)
    : thread_(std::make_unique<QThread>()) {
    thread_->setObjectName(name);
}

BoundedThread::~BoundedThread() {
    stop();
}

void BoundedThread::start() {
    if (thread_)
        thread_->start();
}

bool BoundedThread::stop(std::chrono::milliseconds bound) {
    if (!thread_)
        return true;
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(bound))) {
        thread_.reset();
        return true;
    }
    qCWarning(lcBoundedThread).noquote() << thread_->objectName() << "still finishing after"
                                         << bound.count() << "ms; not waiting for it";
    // A QThread destroyed while it runs aborts the process: it deletes itself once finished
    // (deleteLater is safe to ask for twice, should it finish between the two lines).
    QThread* const orphan = thread_.release();
    QObject::connect(orphan, &QThread::finished, orphan, &QObject::deleteLater);
    if (orphan->isFinished())
        orphan->deleteLater();
    return false;
}

} // namespace tavelo
