#pragma once

#include "models/MediaListModel.h"

#include <QList>

namespace tavelo::test {

class AppRunner;

// The watch history an app that has ended left in `home`, read through the app's own storage
// classes from its encrypted library box with the key the app stored. Run it in the caller's
// keyring session the app shared (AppRunner::shareCallerKeyring). Empty when the app wrote no
// library box.
//
//     ASSERT_TRUE(tv.quit(kRemoteStepTimeoutMs));
//     const QList<MediaListModel> history = keptWatchHistory(tv.home());
QList<MediaListModel> keptWatchHistory(const AppRunner& home);

} // namespace tavelo::test
