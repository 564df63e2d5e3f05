// storage_kill_writer DIR NAME HEXKEY|- FIRST
// Opens box NAME in DIR and runs the kill test's steps from FIRST on, printing each step's number
// once its writes have returned, until it is killed.
#include "KillWriterSteps.h"
#include "storage/Box.h"
#include "storage/Boxes.h"

#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // The program name plus four arguments. Wrong usage exits with 2, a storage failure with 1.
    if (argc != 5) {
        std::fprintf(stderr, "usage: storage_kill_writer DIR NAME HEXKEY|- FIRST\n");
        return 2;
    }
    try {
        const QString dir = QString::fromLocal8Bit(argv[1]);
        const QString name = QString::fromLocal8Bit(argv[2]);
        // A lone "-" gives an empty key, which opens the box unencrypted.
        const QByteArray key =
            qstrcmp(argv[3], "-") == 0 ? QByteArray() : QByteArray::fromHex(argv[3]);
        tavelo::Boxes::init(dir);
        tavelo::Box& box = tavelo::Boxes::open(name, key);
        // There is no end condition: the loop stops when the process is killed or a write throws.
        // Step i depends on i alone, so the crash test can replay the same steps into its model.
        for (qint64 i = QByteArray(argv[4]).toLongLong();; ++i) {
            const tavelo::test::KillWriterStep step = tavelo::test::killWriterStep(i);
            switch (step.kind) {
            case tavelo::test::KillWriterStep::Kind::Put:
                box.put(step.entries.front().first, step.entries.front().second,
                        step.relaxed ? tavelo::Box::Durability::Relaxed
                                     : tavelo::Box::Durability::Synced);
                break;
            case tavelo::test::KillWriterStep::Kind::PutAll:
                box.putAll(step.entries);
                break;
            case tavelo::test::KillWriterStep::Kind::Remove:
                box.remove(step.removed);
                break;
            }
            std::printf("%lld\n", static_cast<long long>(i));
            // Output to a pipe is buffered, so without the flush a kill would swallow numbers of
            // finished writes, and the test would take the extra entries in the box for an error.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storage_kill_writer: %s\n", e.what());
        return 1;
    }
}
