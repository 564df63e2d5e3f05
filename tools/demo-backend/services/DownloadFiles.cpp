/*
 * Serves downloadable files, most of them computed on demand instead of stored. The item key, the
 * file name and a version give a seed, and fill() derives the bytes at an offset from that seed
 * alone, so a resumed request continues the same file without anything kept from the first one.
 * The /files route checks the address and the Referer, takes one snapshot of version and switches
 * under the mutex, settles the range and then streams. Version and switches are shared by all
 * requests.
 */
#include "DownloadFiles.h"

#include "DemoContext.h"
#include "DemoTitles.h"
#include "ServiceReply.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

namespace demo {

namespace {

struct FileSpec {
    const char* quality;
    const char* name; // the address's last part
    const char* format;
    const char* clip = nullptr; // served from the media folder instead of generated
};

// A name is both the end of the advertised address and what the /files route looks up, so names
// must be unique and keep to the letters, digits, dots and hyphens that route accepts.
const FileSpec kFiles[] = {
    {"1080P", "full-1080p.mp4", "mp4"},
    {"720P", "full-720p.mkv", "mkv"},
    {"480P", "full-480p.MKV", "MKV"},
    {"360P", "clip-360p.mp4", "mp4", "clip-480p.mp4"},
};

// Mixes a counter into a scattered 64-bit word with no stored state, which lets fill() make a word
// in the middle of a file without making those before it.
quint64 splitmix(quint64 x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The version is part of the hashed text, so raising it changes the content of the file under the
// same address. The first eight of the 32 hash bytes become the seed.
quint64 seedOf(const std::string& item, const std::string& name, quint64 version) {
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray::fromStdString(item + "/" + name + "#" + std::to_string(version)),
        QCryptographicHash::Sha256);
    quint64 seed = 0;
    std::memcpy(&seed, hash.constData(), sizeof seed);
    return seed;
}

} // namespace

DownloadFiles& DownloadFiles::shared() {
    static DownloadFiles files;
    return files;
}

// The file is a row of 8-byte words, and a range may start or end inside one. For offset 13 and
// length 6, the first round takes bytes 5 to 7 of word 1 and the second takes bytes 0 to 2 of word
// 2. The offset must not be negative, and out must have room for length bytes.
void DownloadFiles::fill(quint64 seed, qint64 offset, char* out, qint64 length) {
    qint64 i = 0;
    while (i < length) {
        const qint64 pos = offset + i;
        const quint64 word = qToLittleEndian(splitmix(seed + quint64(pos / 8)));
        const qint64 from = pos % 8;
        const qint64 take = std::min<qint64>(8 - from, length - i);
        std::memcpy(out + i, reinterpret_cast<const char*>(&word) + from, size_t(take));
        i += take;
    }
}

// The address is on the media host because that service mounts these routes. The headers object is
// empty although /files demands a Referer, so the client has to add that by itself.
QJsonArray DownloadFiles::sources(const DemoContext& context, const QString& itemKey) {
    QJsonArray out;
    for (const FileSpec& file : kFiles) {
        out.append(QJsonObject{
            {QStringLiteral("url"), context.baseUrl(QStringLiteral("media")) +
                                        QStringLiteral("/files/%1/%2").arg(itemKey, file.name)},
            {QStringLiteral("quality"), QString::fromLatin1(file.quality)},
            {QStringLiteral("format"), QString::fromLatin1(file.format)},
            {QStringLiteral("provider"), QStringLiteral("MovieBox Files")},
            {QStringLiteral("headers"), QJsonObject{}},
        });
    }
    return out;
}

bool DownloadFiles::setSwitches(const QJsonObject& body, QString* error) {
    // Starts from the defaults, not from the current switches, so a key left out of the body goes
    // back to its default: {"sizeMb": 10} also turns the other two off.
    Switches next;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == QLatin1String("dropEveryMb") && it->isDouble() && it->toInt() >= 0) {
            next.dropEveryBytes = qint64(it->toInt()) * 1024 * 1024;
        } else if (it.key() == QLatin1String("changeFile") && it->isBool()) {
            next.changeFile = it->toBool();
        } else if (it.key() == QLatin1String("sizeMb") && it->isDouble() && it->toInt() > 0) {
            // Widened before multiplying, since 2048 * 1024 * 1024 is already one more than an int
            // can hold.
            next.sizeBytes = qint64(it->toInt()) * 1024 * 1024;
        } else {
            *error = QStringLiteral("unknown or bad key \"%1\"; known: dropEveryMb (integer >= 0), "
                                    "changeFile (boolean), sizeMb (integer > 0)")
                         .arg(it.key());
            return false;
        }
    }
    // Reached only when the whole body was accepted, so a bad key leaves the old switches
    // untouched.
    std::lock_guard lock(mutex_);
    switches_ = next;
    return true;
}

DownloadFiles::Switches DownloadFiles::switches() const {
    std::lock_guard lock(mutex_);
    return switches_;
}

void DownloadFiles::mount(httplib::Server& server, DemoContext& context) {
    // A mirror that moved: the file is one redirect away on the same host.
    server.Get(R"(/moved/([a-z0-9-]+)/([A-Za-z0-9.-]+))", [](const httplib::Request& req,
                                                             httplib::Response& res) {
        res.set_redirect(
            "/files/" + std::string(req.matches[1]) + "/" + std::string(req.matches[2]), 302);
    });
    // A mirror that sends its clients on to plain http, which a client must not follow.
    server.Get(R"(/downgrade/([a-z0-9-]+)/([A-Za-z0-9.-]+))", [](const httplib::Request& req,
                                                                 httplib::Response& res) {
        res.set_redirect("http://" + req.get_header_value("Host") + "/files/" +
                             std::string(req.matches[1]) + "/" + std::string(req.matches[2]),
                         302);
    });
    server.Get(R"(/files/([a-z0-9-]+)/([A-Za-z0-9.-]+))", [this,
                                                           &context](const httplib::Request& req,
                                                                     httplib::Response& res) {
        const std::string item = req.matches[1];
        const std::string name = req.matches[2];
        const auto spec = std::find_if(std::begin(kFiles), std::end(kFiles),
                                       [&](const FileSpec& f) { return name == f.name; });
        if (spec == std::end(kFiles) ||
            !DemoTitles::shared().fromKey(context, QString::fromStdString(item))) {
            res.status = 404;
            return;
        }
        if (req.get_header_value("Referer") != std::string(kWebOrigin) + "/") {
            res.status = 403;
            res.set_content("missing or wrong download headers", "text/plain");
            return;
        }
        // The clip is a real file, so the switches, the version and the generated ETag below do
        // not apply to it.
        if (spec->clip) {
            const QString file = context.mediaDir() + QLatin1Char('/') + QLatin1String(spec->clip);
            if (!QFileInfo(file).isFile()) {
                res.status = 503;
                res.set_content("clip missing: run tools/demo-backend/make-clips", "text/plain");
                return;
            }
            ServiceReply::rangedFile(req, res, file, "video/mp4");
            return;
        }
        quint64 version = 0;
        Switches now;
        {
            std::lock_guard lock(mutex_);
            // The switch is used up under the same lock that raises the version, so of two
            // parallel resumes only one changes the file. The version is common to the generated
            // files, so they all change with it.
            if (switches_.changeFile && !req.ranges.empty()) {
                ++version_;
                switches_.changeFile = false;
            }
            version = version_;
            now = switches_;
        }
        const qint64 size = now.sizeBytes;
        const std::string etag = "\"" + std::to_string(version) + "-" + std::to_string(size) + "\"";
        const std::string ifRange = req.get_header_value("If-Range");
        // For example, a client that holds "1-268435456" resumes after the version went to 2: the
        // tag is now "2-268435456", the range is dropped and the answer is a 200 from byte 0, so
        // old and new bytes are never joined.
        if (!ifRange.empty() && ifRange != etag) {
            // The file changed since the client's copy: the whole new file. The library cuts
            // ranges out of every provider's answer, so the range has to go.
            const_cast<httplib::Request&>(req).ranges.clear();
        }
        // Runs after the If-Range step, so an outdated range leads to the whole file and not to a
        // 416. The library gives "bytes=-500" as first -1 and last 500, so a negative first means
        // a suffix whose length is last, and an empty suffix is refused.
        for (const auto& [first, last] : req.ranges) {
            if (first >= size || (first < 0 && last <= 0)) {
                res.status = 416;
                res.set_header("Content-Range", "bytes */" + std::to_string(size));
                return;
            }
        }
        res.status = req.ranges.empty() ? 200 : 206;
        res.set_header("Accept-Ranges", "bytes");
        res.set_header("Cache-Control", "no-store");
        res.set_header("ETag", etag);
        const quint64 seed = seedOf(item, name, version);
        // Counts the bytes of this answer, not the position in the file, so each resumed request
        // gets the full allowance again. It is shared because the provider runs after this handler
        // has returned and cannot change a plain captured copy.
        auto sent = std::make_shared<qint64>(0);
        const std::string type = name.ends_with(".mp4") ? "video/mp4" : "video/x-matroska";
        res.set_content_provider(
            size_t(size), type,
            [seed, sent, dropEvery = now.dropEveryBytes](size_t offset, size_t length,
                                                         httplib::DataSink& sink) {
                char buffer[64 * 1024];
                // The library calls again with a later offset until the length is served, so one
                // call may send less than was asked.
                qint64 take = qint64(std::min(length, sizeof buffer));
                if (dropEvery > 0) {
                    if (*sent >= dropEvery)
                        return false; // the fault switch: the connection drops here
                    // Cuts the last piece so that the drop falls exactly on the limit: with 1 MB,
                    // sixteen full buffers of 64 KB go out and the next call ends the connection.
                    take = std::min(take, dropEvery - *sent);
                }
                fill(seed, qint64(offset), buffer, take);
                *sent += take;
                return sink.write(buffer, size_t(take));
            });
    });
}

} // namespace demo
