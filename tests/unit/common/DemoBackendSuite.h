#pragma once

#include "DemoBackend.h"

#include <gtest/gtest.h>
#include <memory>

namespace tavelo::test {

// A test suite that shares one demo backend between its tests: starting one takes a while.
class DemoBackendSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<DemoBackend>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    static DemoBackend& backend() { return *backend_; }

private:
    static inline std::unique_ptr<DemoBackend> backend_;
};

} // namespace tavelo::test
