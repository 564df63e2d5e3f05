#pragma once

#include <QByteArray>
#include <QString>

namespace tavelo {

class Box;

// The process-wide registry of open boxes, all kept as files in one directory (the application
// documents directory in the app). A box stays open until the process ends; code that needs a
// box looks it up by name. UI thread only.
//
//   Box& history = Boxes::box(BoxNames::library);          // opened at start-up
//   Box& watchlist = Boxes::openPlain(BoxNames::watchlist); // open on first use, no cipher
class Boxes {
public:
    // Sets the directory of the box files, creating it when needed. Throws BoxError when it
    // cannot be created. Closes any box already open (tests reuse the process).
    static void init(const QString& directory);
    static bool isInitialized();
    static QString directory();
    // The file that holds box `name`.
    static QString filePath(const QString& name);

    // The open box `name`. Throws BoxError when no box of that name is open.
    static Box& box(const QString& name);
    static bool isOpen(const QString& name);

    // Returns box `name`, opening it first when it is not open yet: without a cipher when `key`
    // is empty, else encrypted with those 32 bytes. Opening a box that is already open returns it
    // as it is, except that asking for an encrypted box that was opened plain throws. Throws
    // BoxError for a name other than [a-z0-9_]{1,64}, before init(), or when the file cannot be
    // opened (wrong key, damaged, in use by another process).
    static Box& open(const QString& name, const QByteArray& key);
    static Box& openPlain(const QString& name) { return open(name, {}); }

    // Closes every box (tests; references to boxes become invalid).
    static void closeAll();
};

} // namespace tavelo
