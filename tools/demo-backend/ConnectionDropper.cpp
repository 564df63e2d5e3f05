/*
 * Finds the socket behind a request and shuts it down in both directions. A TLS request gives its
 * descriptor through the SSL session; for a plain one, the process's open descriptors are searched
 * for the socket whose two endpoints match the request. drop() returns false if no socket is found
 * or the shutdown fails.
 */
#include "ConnectionDropper.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace demo {
namespace {

// Addresses are compared as text, so ip must be in the form inet_ntop produces. Ports are stored
// in network byte order and need ntohs first; other address families never match.
bool sameEndpoint(const sockaddr_storage& address, const std::string& ip, int port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        return ntohs(in->sin_port) == port && ip == text;
    }
    if (address.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        return ntohs(in6->sin6_port) == port && ip == text;
    }
    return false;
}

int findSocket(const httplib::Request& request) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return -1;
    int found = -1;
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers.
        if (*end != '\0' || end == entry->d_name)
            continue;
        struct stat info {};
        if (fstat(int(fd), &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // A listening socket has no peer, so getpeername fails and it is passed over.
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        // Connections to one server port share the local endpoint; only the peer's address and
        // port tell them apart.
        if (sameEndpoint(local, request.local_addr, request.local_port) &&
            sameEndpoint(peer, request.remote_addr, request.remote_port)) {
            found = int(fd);
            break;
        }
    }
    closedir(fds);
    return found;
}

} // namespace

bool ConnectionDropper::drop(const httplib::Request& request) {
    const int fd = request.ssl ? SSL_get_fd(request.ssl) : findSocket(request);
    if (fd < 0)
        return false;
    // The peer sees the stream end before any byte of an answer.
    return ::shutdown(fd, SHUT_RDWR) == 0;
}

} // namespace demo
