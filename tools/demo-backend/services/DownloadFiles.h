#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <httplib.h>
#include <mutex>

namespace demo {

class DemoContext;

// Whole files for the app's downloads, served by the media host under /files/<item>/<name>: an
// MP4, an MKV and one whose address ends in an upper-case ".MKV", each kSize bytes generated from
// the item, the name and a version (so any range can be made, and a new version is a changed
// file with a new ETag), and last a small MP4 that is the demo clip itself, so a saved file can
// be played offline. Ranges and If-Range as a file server does. Requests must carry the download
// headers the app sends (Referer = the MovieBox web origin + "/").
//
// Switches (POST /downloads on the control port, see the README): `dropEveryMb` closes the
// connection after that many megabytes of every answer's body; `changeFile` makes the next
// resumed request (a range request) find a new version of its file, once; `sizeMb` sets the size
// of the generated files (a benchmark's big file).
class DownloadFiles {
public:
    static constexpr qint64 kSize = 256LL * 1024 * 1024;
    static constexpr const char* kWebOrigin = "https://moviebox.demo";

    struct Switches {
        qint64 dropEveryBytes = 0;
        bool changeFile = false;
        qint64 sizeBytes = kSize;
    };

    static DownloadFiles& shared();

    // The list entries of one item, in the shape of the streams list.
    static QJsonArray sources(const DemoContext& context, const QString& itemKey);
    void mount(httplib::Server& server, DemoContext& context);

    // Reads {"dropEveryMb": n, "changeFile": bool, "sizeMb": n}; false with `error` for anything
    // else.
    bool setSwitches(const QJsonObject& body, QString* error);
    Switches switches() const;

    // The bytes of a file version from `offset`.
    static void fill(quint64 seed, qint64 offset, char* out, qint64 length);

private:
    mutable std::mutex mutex_;
    Switches switches_;
    quint64 version_ = 1;
};

} // namespace demo
