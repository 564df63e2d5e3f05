/*
 * Performs one libcurl transfer on the calling thread and turns its callbacks into one head call
 * followed by body pieces. Header lines gather in a Fetch on run()'s stack; the first body piece,
 * or the end of a response without one, hands that head to the caller. A stop by a handler or by
 * abort() is noted in the same Fetch, so run() can tell it from a network failure. An HTTP status
 * such as 404 is no error here: the head handler judges it.
 */
#include "downloads/data/HttpFileFetch.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace tavelo {

namespace {

// Fetches run on threads of their own, so two first ones may arrive together; call_once lets one
// initialise libcurl while the other waits.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Fetch {
    HttpFileFetch::Head head;
    const HttpFileFetch::HeadHandler* onHead = nullptr;
    const HttpFileFetch::BodyHandler* onBody = nullptr;
    const std::atomic<bool>* aborted = nullptr;
    bool headSeen = false;
    bool stopped = false;

    bool deliverHead() {
        headSeen = true;
        if (!(*onHead)(head))
            stopped = true;
        return !stopped;
    }
};

// "HTTP/1.1 206 Partial Content" splits at the spaces into status 206; "Content-Length: 5" is
// stored as "content-length" with "5". The blank line that ends a head has no colon and is
// skipped. A repeated name keeps its last value.
size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& fetch = *static_cast<Fetch*>(user);
    const size_t length = size * count;
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // Each response of a redirect chain starts over; only the last one counts.
        fetch.head = {};
        const QList<QByteArray> parts = line.split(' ');
        fetch.head.status = parts.size() > 1 ? parts[1].toInt() : 0;
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        fetch.head.headers.insert(line.left(colon).trimmed().toLower(),
                                  line.mid(colon + 1).trimmed());
    }
    return length;
}

// libcurl takes a return value other than the length it passed as a write error and ends the
// transfer. `stopped` is set on those paths so that run() does not report the stop as a failure.
size_t onBodyPiece(char* data, size_t size, size_t count, void* user) {
    auto& fetch = *static_cast<Fetch*>(user);
    const size_t length = size * count;
    if (fetch.aborted->load()) {
        fetch.stopped = true;
        return 0;
    }
    if (!fetch.headSeen && !fetch.deliverHead())
        return 0;
    if (!(*fetch.onBody)(data, qint64(length))) {
        fetch.stopped = true;
        return 0;
    }
    return length;
}

// libcurl calls this even while no bytes arrive, so abort() also gets through during a stall. A
// non-zero return ends the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& fetch = *static_cast<Fetch*>(user);
    if (fetch.aborted->load()) {
        fetch.stopped = true;
        return 1;
    }
    return 0;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

} // namespace

HttpFileFetch::Result HttpFileFetch::run(const Request& request, const HeadHandler& onHead,
                                         const BodyHandler& onBody) {
    initialiseOnce();
    Result result;
    const Easy easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) {
        result.error = QStringLiteral("Cannot start the transfer");
        return result;
    }
    HeaderList headers(nullptr, &curl_slist_free_all);
    for (const QByteArray& header : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), header.constData());
        if (!grown) {
            result.error = QStringLiteral("Cannot start the transfer");
            return result;
        }
        // curl_slist_append returns the same first node for a list that is not empty, so reset()
        // without release() would free the list just extended. When it fails the old list is
        // untouched and still owned by `headers`.
        headers.release();
        headers.reset(grown);
    }
    Fetch fetch;
    fetch.onHead = &onHead;
    fetch.onBody = &onBody;
    fetch.aborted = &aborted_;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* const e = easy.get();
    const bool secure = request.url.startsWith("https:");
    curl_easy_setopt(e, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Never less safe than where the fetch started.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_blob authorities{};
    if (!request.caPem.isEmpty()) {
        // NOCOPY makes libcurl read the caller's bytes directly; `request` must stay unchanged
        // until curl_easy_perform returns.
        authorities.data = const_cast<char*>(request.caPem.constData());
        authorities.len = size_t(request.caPem.size());
        authorities.flags = CURL_BLOB_NOCOPY;
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &authorities);
    }
    // Like the app's other requests: no proxy from the environment.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    // Keeps libcurl from using signals for its timeouts, which is needed when transfers run on
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Larger reads than the library's default, as its own command-line tool makes them.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 100L * 1024);
    // The low-speed limit counts whole seconds, so the timeout is rounded up: 1500 ms gives 2 s.
    // Zero would switch the check off, hence the minimum of 1.
    const long stallSeconds = std::max(1L, long((request.stallTimeout.count() + 999) / 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(request.stallTimeout.count()));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &fetch);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBodyPiece);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &fetch);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &fetch);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(e);
    // A response without a body still has its say.
    if (!fetch.stopped && !fetch.headSeen && fetch.head.status > 0 &&
        (code == CURLE_OK || code == CURLE_PARTIAL_FILE))
        fetch.deliverHead();
    result.headSeen = fetch.headSeen;
    // abort() may come when no callback is left to notice it, so the flag is read once more.
    // Nothing clears it: a later run() of the same object stops too.
    result.stopped = fetch.stopped || aborted_.load();
    // https itself is allowed, so after an https start this code is read as a redirect to another
    // scheme.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && secure)
        result.error = QStringLiteral("Refused a redirect from https to an unsafe address");
    else if (code != CURLE_OK && !result.stopped)
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}

} // namespace tavelo
