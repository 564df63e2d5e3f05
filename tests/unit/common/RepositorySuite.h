#pragma once

#include "DemoBackendSuite.h"
#include "config/AppConfig.h"

#include <memory>

namespace tavelo::test {

// A suite for one repository talking to the shared demo backend over real HTTPS: each test starts
// fresh (see startFresh) in its own home folder, with a new client and repository.
template <typename Repository> class RepositorySuite : public DemoBackendSuite {
protected:
    void SetUp() override {
        startFresh();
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
