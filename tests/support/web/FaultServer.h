#pragma once
// A server on 127.0.0.1 that misbehaves in one chosen way, for the tests of outgoing
// requests: it never answers, answers slowly, resets the connection, sends garbage, sends
// 100 MB, or answers 500 or 429. A plain socket server (no HTTP library), so it can break
// the protocol; it serves one connection at a time until it is destroyed.
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace fault_test {

enum class Fault { NeverAnswers, Slow, Resets, Garbage, Huge, Status500, Status429 };
// Every way a server misbehaves, for tables of cases over one request.
inline constexpr Fault kAllFaults[] = {Fault::NeverAnswers, Fault::Slow,      Fault::Resets,   Fault::Garbage,
                                       Fault::Huge,         Fault::Status500, Fault::Status429};

class FaultServer {
public:
    explicit FaultServer(Fault fault) : m_fault(fault) {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FaultServer() {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/generate_204"; }
    // Bytes written to clients so far (the 100 MB server stops when the client goes).
    long long BytesSent() const { return m_sent; }

private:
    bool Wait(int fd, short events, int ms) {
        pollfd ready{fd, events, 0};
        return poll(&ready, 1, ms) > 0;
    }
    bool Send(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size() && !m_stop) {
            if (!Wait(fd, POLLOUT, 50)) continue;
            const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
            m_sent += n;
        }
        return done == bytes.size();
    }
    void Hold() {
        while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void Answer(int fd) {
        char request[4096];
        if (Wait(fd, POLLIN, 2000)) (void)!recv(fd, request, sizeof request, 0);
        switch (m_fault) {
            case Fault::NeverAnswers: Hold(); break;
            case Fault::Slow:
                // A byte now and then, so no read ever waits long, but the answer never ends.
                Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
                while (!m_stop && Send(fd, "x")) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                break;
            case Fault::Resets: {
                linger reset{1, 0};  // close sends RST instead of FIN
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                break;
            }
            case Fault::Garbage: Send(fd, std::string("\x00\xff\x13garbage\r\n\r\n\x7f not http at all", 30)); break;
            case Fault::Huge: {
                Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
                const std::string chunk(64 * 1024, 'z');
                for (long long left = 100ll << 20; left > 0 && Send(fd, chunk); left -= static_cast<long long>(chunk.size())) {
                }
                break;
            }
            case Fault::Status500: Send(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!"); break;
            case Fault::Status429:
                Send(fd, "HTTP/1.1 429 Too Many Requests\r\nRetry-After: 3600\r\nContent-Length: 4\r\n\r\nslow");
                break;
        }
        close(fd);
    }
    void Serve() {
        while (!m_stop) {
            if (!Wait(m_listen, POLLIN, 50)) continue;
            const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) Answer(fd);
        }
    }

    Fault m_fault;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_sent{0};
    std::thread m_thread;
};

}  // namespace fault_test
