#pragma once

#include <QString>
#include <QStringList>

namespace tavelo::test {

class AppRunner;

// Where an app that has ended left its secrets readable: the storage key (as stored, as raw bytes,
// in hex and in Base64) and the request-signing key of its configuration, looked for in `output`
// (what it printed) and in every file below its data, cache and configuration folders. One line
// per find ("storage key (hex) in cache/…"); empty when none. Run it in the caller's keyring
// session the app shared (AppRunner::shareCallerKeyring), after the app has ended.
QStringList secretsInTheClear(const AppRunner& home, const QString& output);

} // namespace tavelo::test
