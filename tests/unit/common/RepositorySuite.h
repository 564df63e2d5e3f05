#pragma once

#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"

#include <memory>

namespace tavelo::test {

// A suite for one repository talking to the shared demo backend over real HTTPS: each test starts
// with no faults, an empty request log, the backend's configuration, its own home folder and a
// fresh client and repository.
template <typename Repository> class RepositorySuite : public DemoBackendSuite {
protected:
    void SetUp() override {
        backend().clearFaults();
        backend().clearLog();
        backend().loadConfig();
        AppDirectory::init();
        client = std::make_unique<ApiClient>();
        repository = std::make_unique<Repository>(*client);
    }
    void TearDown() override {
        repository.reset();
        client.reset();
        AppConfig::reset();
    }

    IsolatedHome home;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<Repository> repository;
};

} // namespace tavelo::test
