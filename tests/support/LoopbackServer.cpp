/*
 * Serves canned HTTP or HTTPS answers on the loopback address, one connection at a time on a
 * single background thread. The constructor opens the listening socket and starts the thread,
 * which accepts a connection, reads up to the end of the request headers, asks the handler for a
 * reply and sends it. The handler therefore runs on the server's thread, not the test's. Stopping
 * is a flag that the waits poll, and the destructor joins the thread before it closes what is
 * left.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform::testing {
namespace {

int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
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

// Waits in slices of 10 ms, so a raised stop flag is noticed soon even when nothing arrives. False
// means stop or a failed poll.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
    while (!stop.load()) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 10);
        if (r > 0) return true;
        if (r < 0) return false;
    }
    return false;
}

// The server's thread is its only reader: a peer that stops talking must not hold it for long.
void LimitBlocking(int fd) {
    timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// Ends the TLS session first, since its closing message still needs the open socket.
void Close(int fd, SSL* ssl) {
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::close(fd);
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler, SSL_CTX* tls) : _handler(std::move(handler)), _tls(tls) {
    _listen = ListenOnLoopback(_port);
    // If listening failed, no thread starts and the port stays 0.
    if (_listen >= 0) _thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    // After the join nothing else touches the list, so it needs no lock.
    for (const Hanging& h : _hanging) Close(h.fd, h.ssl);
    if (_listen >= 0) ::close(_listen);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
}

LoopbackServer::Reply LoopbackServer::Response(int status, const std::string& reason, const std::string& body,
                                               const std::string& extraHeaders) {
    std::string raw = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    raw += "Content-Type: application/json\r\nConnection: close\r\n";
    raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // The "\r\n" here ends the header block, so each extra header must bring its own line ending.
    raw += extraHeaders + "\r\n" + body;
    return {raw, false};
}

// Takes a free port and releases it at once, so a connection to that number finds no listener.
int LoopbackServer::ClosedPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackServer::Run() {
    // TLS writes to a peer that hung up would raise SIGPIPE (plain sends say MSG_NOSIGNAL instead).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (WaitReadable(_listen, _stop)) {
        int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Serve(fd);
    }
}

void LoopbackServer::Serve(int fd) {
    LimitBlocking(fd);
    SSL* ssl = nullptr;
    if (_tls) {
        ssl = SSL_new(_tls);
        // A client that refuses the certificate ends the handshake; that is an answer too.
        if (!ssl || SSL_set_fd(ssl, fd) != 1 || SSL_accept(ssl) != 1) {
            if (ssl) SSL_free(ssl);
            ::close(fd);
            return;
        }
    }
    auto receive = [&](char* buffer, int size) -> long {
        return ssl ? SSL_read(ssl, buffer, size) : ::recv(fd, buffer, static_cast<size_t>(size), 0);
    };
    auto send = [&](const char* data, size_t size) -> long {
        return ssl ? SSL_write(ssl, data, static_cast<int>(size)) : ::send(fd, data, size, MSG_NOSIGNAL);
    };
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        // Bytes the TLS layer has already decrypted no longer make the socket readable, so they
        // are read without polling.
        if (!(ssl && SSL_pending(ssl) > 0) && !WaitReadable(fd, _stop)) {
            Close(fd, ssl);
            return;
        }
        long n = receive(buffer, sizeof buffer);
        if (n <= 0) {
            Close(fd, ssl);
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    // Counted only once the headers are complete: a refused handshake or a request cut short does
    // not count.
    ++_requests;
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which leaves "/a".
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply = _handler(path);
    if (reply.hang) {
        // The descriptor and session now belong to the list, and the destructor closes them.
        _hanging.push_back({fd, ssl});
        return;
    }
    size_t sent = 0;
    // One send may take only part of the reply, so the rest goes out from where it stopped.
    while (sent < reply.raw.size()) {
        long n = send(reply.raw.data() + sent, reply.raw.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    if (!ssl) ::shutdown(fd, SHUT_WR);
    Close(fd, ssl);
}

}  // namespace platform::testing
