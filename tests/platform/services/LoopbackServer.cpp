#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testing {
namespace {

// Binding to port 0 makes the kernel pick a free port, which getsockname then reads back. On
// failure the result is -1 and port keeps its earlier value.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Polls in slices of 10 ms so that a raised stop flag is noticed soon even when no data arrives.
// False means stopped or a failed poll.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
    while (!stop.load()) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 10);
        if (r > 0) return true;
        if (r < 0) return false;
    }
    return false;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
    _listen = ListenOnLoopback(_port);
    if (_listen >= 0) _thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    // The flag must be set before the join, or Run would keep waiting. The hanging sockets are
    // closed after it because Serve appends to _hanging on that thread.
    _stop = true;
    if (_thread.joinable()) _thread.join();
    for (int fd : _hanging) ::close(fd);
    if (_listen >= 0) ::close(_listen);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

LoopbackServer::Reply LoopbackServer::Response(int status, const std::string& reason, const std::string& body,
                                               const std::string& extraHeaders) {
    std::string raw = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    raw += "Content-Type: application/json\r\nConnection: close\r\n";
    raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Each line in extraHeaders must bring its own "\r\n", since the one added here is the blank
    // line that ends the headers.
    raw += extraHeaders + "\r\n" + body;
    return {raw, false};
}

// Binds and closes at once, giving a port number on which nothing listens any more, or 0 if
// binding failed.
int LoopbackServer::ClosedPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackServer::Run() {
    while (WaitReadable(_listen, _stop)) {
        int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Serve(fd);
    }
}

void LoopbackServer::Serve(int fd) {
    std::string request;
    char buffer[4096];
    // The end of the headers may be split over two reads, so the whole request gathered so far is
    // searched.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!WaitReadable(fd, _stop)) {
            ::close(fd);
            return;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    ++_requests;
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, so two characters, "/a", are
    // taken.
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply = _handler(path);
    if (reply.hang) {
        // The client gets neither bytes nor a close; the socket stays open until the destructor.
        _hanging.push_back(fd);
        return;
    }
    size_t sent = 0;
    while (sent < reply.raw.size()) {
        // MSG_NOSIGNAL turns a client that has gone away into an error result instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(fd, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace platform::testing
