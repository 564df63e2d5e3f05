/*
 * Runs each task on its own detached thread and counts it before the thread starts, so shutdown()
 * cannot see zero while an accepted task has yet to run.
 */
#include "ConnectionThreads.h"

#include <thread>

namespace demo {

void ConnectionThreads::enqueue(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        ++running_;
    }
    std::thread([this, task = std::move(task)] {
        task();
        const std::lock_guard lock(mutex_);
        // Notifying with the mutex held keeps shutdown() from returning, and this object from
        // being destroyed, before the notification is done.
        if (--running_ == 0)
            idle_.notify_all();
    }).detach();
}

void ConnectionThreads::shutdown() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

} // namespace demo
