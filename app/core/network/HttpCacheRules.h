#pragma once

#include "network/HttpHeaders.h"

namespace tavelo {

// How long a stored answer stays fresh, from its own caching headers (a private cache: s-maxage
// and heuristics play no part). Times are milliseconds since the epoch.
class HttpCacheRules {
public:
    // False when the answer says "no-store" or "Vary: *".
    static bool isStorable(const HttpHeaders& headers);
    // Fresh until: response time + max-age - Age, else Expires - Date; `responseTime` itself when
    // neither is given or "no-cache" is set (every use is then revalidated first).
    static qint64 freshUntil(const HttpHeaders& headers, qint64 responseTime);
    // The stored headers with every field of a 304 answer replacing the one of the same name
    // (Content-Length excepted: a 304 has no body).
    static HttpHeaders merge(const HttpHeaders& stored, const HttpHeaders& update);
};

} // namespace tavelo
