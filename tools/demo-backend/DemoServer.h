#pragma once

#include <QString>
#include <functional>
#include <httplib.h>
#include <memory>
#include <thread>
#include <vector>

namespace demo {

class AccessLog;
class DemoContext;
class DemoPki;
class DemoService;
class FaultTable;
class SignatureChecker;

// Every listener of the backend: per service address an HTTPS server and its plain-HTTP twin on
// PORT+1, both running the service's routes wrapped in the fault switches, the access log and
// the caching rules; plus the control API. Each listener runs its own accept thread, and each
// connection its own thread.
class DemoServer {
public:
    enum class StartResult { Started, AddressInUse, Failed };

    DemoServer(DemoContext& context, const std::vector<std::unique_ptr<DemoService>>& services,
               const DemoPki& pki, AccessLog& log, FaultTable& faults,
               const SignatureChecker& signatures);
    ~DemoServer();

    // Binds every listener (nothing is served when one cannot bind), then starts them.
    StartResult start(const std::function<void(httplib::Server&)>& mountControl, QString* error);
    void stop();

private:
    struct Listener {
        QString service; // "" for the control API
        QString host;
        int port = 0;
        std::unique_ptr<httplib::Server> server;
    };

    void configure(httplib::Server& server);
    void wrapService(httplib::Server& server, const QString& service, const QString& scheme);

    DemoContext& context_;
    const std::vector<std::unique_ptr<DemoService>>& services_;
    const DemoPki& pki_;
    AccessLog& log_;
    FaultTable& faults_;
    const SignatureChecker& signatures_;
    std::vector<Listener> listeners_;
    std::vector<std::thread> threads_;
};

} // namespace demo
