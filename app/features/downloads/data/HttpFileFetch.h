#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

namespace tavelo {

// One blocking HTTP(S) GET of a file's body, through libcurl. Run it on a thread of its own:
// large files come in at the speed of the link with no event per chunk and a copy less than the
// network layer of the UI's toolkit. Redirects are followed without ever going from https to
// http; the peer is always verified.
class HttpFileFetch {
public:
    struct Request {
        QByteArray url;
        QList<QByteArray> headers; // "Name: value"
        QByteArray caPem;          // the authorities to trust; empty: the system's
        std::chrono::milliseconds stallTimeout{30000}; // no byte for this long ends the fetch
    };
    // The final response's head (not that of a redirect).
    struct Head {
        int status = 0;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray header(const QByteArray& lowerCaseName) const {
            return headers.value(lowerCaseName);
        }
    };
    // Called once with the final head, before any of its body (or at the end when it has none);
    // false stops the fetch.
    using HeadHandler = std::function<bool(const Head&)>;
    // Called for each piece of the body; false stops the fetch.
    using BodyHandler = std::function<bool(const char* data, qint64 size)>;

    struct Result {
        bool headSeen = false; // the head handler was called
        bool stopped = false;  // a handler or abort() ended it
        QString error;         // why the body did not arrive whole; empty when it did
    };

    Result run(const Request& request, const HeadHandler& onHead, const BodyHandler& onBody);
    // From any thread: ends a running fetch soon (at the next piece or progress tick).
    void abort() { aborted_.store(true); }

private:
    std::atomic<bool> aborted_{false};
};

} // namespace tavelo
