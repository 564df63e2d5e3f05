#pragma once

#include <httplib.h>

namespace demo {

// Ends the connection a request came on without an answer, as a crashed or overloaded server
// would. httplib does not hand handlers the socket, so it is found from the TLS session or from
// the connection's two addresses, then shut down; httplib closes it as usual afterwards.
class ConnectionDropper {
public:
    static bool drop(const httplib::Request& request);
};

} // namespace demo
