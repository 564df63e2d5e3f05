#pragma once

#include <QStringList>
#include <functional>
#include <httplib.h>

namespace demo {

class AccessLog;
class DemoContext;
class FaultTable;

// The control API on 127.0.0.8:PORT (plain HTTP), used by tests and by hand:
//   POST /faults, GET /faults, DELETE /faults   fault switches
//   POST /scenario {"name":...}, GET /scenario   the product scenario in force
//   GET /log, DELETE /log                        the access log (JSON lines)
//   POST /shutdown                               clean shutdown
//   GET /health                                  answers {"ok":true}
class ControlApi {
public:
    ControlApi(DemoContext& context, FaultTable& faults, AccessLog& log, QStringList scenarios,
               std::function<void()> shutdown);

    void mount(httplib::Server& server);

private:
    DemoContext& context_;
    FaultTable& faults_;
    AccessLog& log_;
    QStringList scenarios_;
    std::function<void()> shutdown_;
};

} // namespace demo
