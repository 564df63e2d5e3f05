#pragma once

#include <QString>
#include <QThread>
#include <chrono>
#include <memory>

namespace tavelo {

// A worker thread whose owner never waits for it longer than a bound. Stopping asks its event
// loop to finish and waits up to the bound; work that takes longer (libmpv closing a stream whose
// server stopped answering, say) is left to end on its own, and the thread object deletes itself
// once it has. Objects deleted with the thread's `finished` signal go with it either way.
class BoundedThread {
public:
    static constexpr std::chrono::milliseconds kDefaultBound{1000};

    explicit BoundedThread(const QString& name);
    // stop(kDefaultBound) when still running.
    ~BoundedThread();
    BoundedThread(const BoundedThread&) = delete;
    BoundedThread& operator=(const BoundedThread&) = delete;

    // The thread to move workers to; null once stop() has let it go.
    QThread* get() const { return thread_.get(); }
    void start();
    // Returns whether the thread finished within `bound`; either way this object no longer
    // holds it.
    bool stop(std::chrono::milliseconds bound = kDefaultBound);

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace tavelo
