#pragma once

#include "models/MediaListModel.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace tavelo::test {

// The start-up boxes, encrypted with a random key, in a private folder for one test; the plain
// boxes open on first use in the same folder.
class LibraryBoxes {
public:
    LibraryBoxes();
    ~LibraryBoxes();
    QString directory() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A catalogue entry with the fields the library tests look at.
MediaListModel media(int id, const QString& type = MediaListModel::kMovie, double popularity = 0,
                     std::optional<QDateTime> lastWatchedAt = std::nullopt);

// A fixed local time the tests' clocks start from.
QDateTime fixedNow();

} // namespace tavelo::test
