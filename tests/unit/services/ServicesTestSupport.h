#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace tavelo::test {

// The seven start-up boxes, encrypted with one key, in a private folder; reopen() simulates the
// next run of the app on the same files.
class StartupBoxes {
public:
    StartupBoxes();
    ~StartupBoxes();
    void reopen();
    QString directory() const { return dir_.path(); }

private:
    void openAll();
    QTemporaryDir dir_;
    QByteArray key_;
};

// An isolated home, the application directories and an empty registry for one test; the registry
// is emptied again afterwards.
class ServicesEnvironment {
public:
    ServicesEnvironment();
    ~ServicesEnvironment();

private:
    IsolatedHome home_;
};

} // namespace tavelo::test
