#pragma once

#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <mutex>

namespace demo {

// httplib's task queue, one thread per connection. A fixed pool would let idle keep-alive
// connections (the app opens several per host, one set per client) hold every worker, so a new
// connection would wait seconds for its turn; here nobody waits. shutdown() returns once every
// connection has ended.
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
};

} // namespace demo
