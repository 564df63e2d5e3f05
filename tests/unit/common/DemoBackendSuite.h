#pragma once

#include "DemoBackend.h"
#include "TestSupport.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"

#include <gtest/gtest.h>
#include <memory>

namespace tavelo::test {

// A test suite that shares one demo backend between its tests: starting one takes a while.
class DemoBackendSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<DemoBackend>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    static DemoBackend& backend() { return *backend_; }

    // What every test starts from: the default scenario without faults, an empty request log, the
    // backend's configuration and the app's folders under the current home.
    static void startFresh() {
        backend().clearFaults();
        backend().setScenario(QStringLiteral("default"));
        backend().clearLog();
        backend().loadConfig();
        AppDirectory::init();
    }

    // A title of the demo catalogue: the first film ("movie") or series ("tv") of its trending
    // list.
    static int firstTitle(const char* type) {
        ApiClient client;
        const ApiResponse answer = runTask(
            client.get(ApiConstants::baseUrl() + QStringLiteral("/trending/%1/week").arg(type),
                       CacheOptions::noCache()));
        return answer.json()[QLatin1String("results")][0][QLatin1String("id")].toInt();
    }

private:
    static inline std::unique_ptr<DemoBackend> backend_;
};

} // namespace tavelo::test
