/*
 * Answers HTTP requests on the loopback address with one canned reply and records what each
 * request held. A single thread accepts, reads, records and replies for one connection after
 * another, so a slow client holds up the next. Its waits go through wait_for, which also watches
 * the deadline and an event descriptor that the destructor signals. A request is recorded before
 * its reply goes out, so a client that has the reply finds its request in requests().
 */
#include "tvx/testing/loopback_http_server.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tvx::testing {

CannedReply CannedReply::ok(std::string body) {
  CannedReply reply;
  reply.headers.emplace_back("Content-Type", "application/json");
  reply.body = std::move(body);
  return reply;
}

CannedReply CannedReply::status_only(int status, std::string reason) {
  CannedReply reply;
  reply.status = status;
  reply.reason = std::move(reason);
  return reply;
}

CannedReply CannedReply::redirect(std::string location) {
  CannedReply reply = status_only(302, "Found");
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

CannedReply CannedReply::stalled() {
  CannedReply reply;
  reply.kind = Kind::Stall;
  return reply;
}

namespace {

using Clock = std::chrono::steady_clock;

std::string lower_case(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A file descriptor closed when it goes.
class OwnedFd {
public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() { reset(); }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  void reset() {
    // The -1 makes a second reset harmless: run() closes the listener early, and by the time the
    // destructor comes the same number may belong to another descriptor.
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

private:
  int fd_;
};

} // namespace

// The reply, limits, port and deadline are settled before the thread starts and stay unchanged, so
// both threads read them without a lock. The thread is therefore started as the constructor's last
// step.
class LoopbackHttpServer::Impl {
public:
  Impl(CannedReply reply, Limits limits) : reply_(std::move(reply)), limits_(limits) {
    listener_ = std::make_unique<OwnedFd>(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    stop_ = std::make_unique<OwnedFd>(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (listener_->get() < 0 || stop_->get() < 0) {
      throw std::runtime_error("loopback server: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it took.
    address.sin_port = 0;
    if (::bind(listener_->get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_->get(), 16) != 0) {
      throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_->get(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    deadline_ = Clock::now() + limits_.lifetime;
    thread_ = std::thread([this] { run(); });
  }

  ~Impl() {
    // The event counter is not read back, so the descriptor stays readable and later waits end at
    // once too. The join must come before the members go, since the thread uses them.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stop_->get(), &one, sizeof one);
    thread_.join();
  }

  std::uint16_t port() const { return port_; }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

private:
  // Waits until `fd` is ready for `events`; false when the server stops or its time is up.
  bool wait_for(int fd, short events) const {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) {
        return false;
      }
      pollfd fds[2] = {{fd, events, 0}, {stop_->get(), POLLIN, 0}};
      // One poll lasts a second at most: with 2500 ms left the waits are 1000, 1000 and about 500.
      // The cap also keeps a long lifetime within the range of int.
      const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
      if (ready < 0 && errno != EINTR) {
        return false;
      }
      // Checked before `fd`, so that a stop wins even when both are ready.
      if (fds[1].revents != 0) {
        return false;
      }
      // A hang-up or an error counts as ready too; the recv or send that follows then reports it.
      if (fds[0].revents != 0) {
        return true;
      }
    }
  }

  void run() {
    std::size_t served = 0;
    while (served < limits_.max_requests && wait_for(listener_->get(), POLLIN)) {
      OwnedFd client(::accept4(listener_->get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (client.get() < 0) {
        continue;
      }
      // The last request closes the listener before its reply goes out, so
      // a client that connects after reading that reply is refused, never
      // left in the listen queue.
      const bool last = served + 1 == limits_.max_requests;
      if (last) {
        listener_->reset();
      }
      if (serve(client.get())) {
        ++served;
      }
      if (last) {
        return;
      }
    }
    // Later connections are refused.
    listener_->reset();
  }

  // Reads into `buffer` until it holds `size` bytes; false on end, error, stop or time-out.
  bool read_until(int fd, std::string& buffer, std::size_t size) const {
    char chunk[16384];
    while (buffer.size() < size) {
      if (!wait_for(fd, POLLIN)) {
        return false;
      }
      const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) {
        return false;
      }
      // The last chunk can carry the buffer beyond `size`, so callers that need an exact length
      // must trim it.
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
  }

  // Reads and drops `size` bytes; false on end, error, stop or time-out.
  bool discard(int fd, std::size_t size) const {
    char chunk[65536];
    while (size > 0) {
      if (!wait_for(fd, POLLIN)) {
        return false;
      }
      // Asking for no more than what is left keeps the unsigned `size` from wrapping below zero.
      const ssize_t got = ::recv(fd, chunk, std::min(sizeof chunk, size), 0);
      if (got <= 0) {
        return false;
      }
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  // Sends all of `data`; send may take only a part, so the view shrinks by what went out until it
  // is empty. MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of
  // raising SIGPIPE, which would end the test process. False on error, stop or time-out.
  bool write_all(int fd, std::string_view data) const {
    while (!data.empty()) {
      if (!wait_for(fd, POLLOUT)) {
        return false;
      }
      const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EINTR || errno == EAGAIN) {
          continue;
        }
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Reads up to the blank line after the headers, splits the request line and headers, then
  // completes the body by its Content-Length. Gives nothing when the connection ends or time runs
  // out before the blank line, or when the request line lacks its two blanks. A body cut short
  // still gives a request, with the bytes that arrived.
  std::optional<RecordedRequest> read_request(int fd) const {
    std::string buffer;
    std::size_t header_end = std::string::npos;
    char chunk[16384];
    while ((header_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!buffer.empty() && !std::isupper(static_cast<unsigned char>(buffer.front()))) {
        // Not HTTP (a TLS handshake, say): answer in plain HTTP, which such a client rejects.
        write_all(fd, "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
        return std::nullopt;
      }
      if (buffer.size() > limits_.max_request_bytes || !wait_for(fd, POLLIN)) {
        return std::nullopt;
      }
      const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) {
        return std::nullopt;
      }
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    RecordedRequest request;
    std::string_view head(buffer.data(), header_end);
    const auto line_end = head.find("\r\n");
    std::string_view request_line = head.substr(0, line_end);
    // In "GET /a?b=1 HTTP/1.1" the blanks are at 3 and 10, so the target starts at 4 and has 10 -
    // 3 - 1 = 6 characters.
    const auto first_blank = request_line.find(' ');
    const auto second_blank = request_line.find(' ', first_blank + 1);
    if (first_blank == std::string_view::npos || second_blank == std::string_view::npos) {
      return std::nullopt;
    }
    request.method = request_line.substr(0, first_blank);
    request.target = request_line.substr(first_blank + 1, second_blank - first_blank - 1);
    // Without header lines `line_end` is npos, and adding 2 to it would wrap round, hence the
    // test.
    std::string_view rest = line_end == std::string_view::npos ? std::string_view{} : head.substr(line_end + 2);
    while (!rest.empty()) {
      const auto end = rest.find("\r\n");
      const std::string_view line = rest.substr(0, end);
      const auto colon = line.find(':');
      if (colon != std::string_view::npos) {
        // Lower-case names let the lookups below ignore the client's spelling. A repeated header
        // keeps its last value.
        request.headers[lower_case(line.substr(0, colon))] = std::string(trimmed(line.substr(colon + 1)));
      }
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    }
    // The reads above may already have taken part of the body; the 4 skips the "\r\n\r\n" itself.
    request.body = buffer.substr(header_end + 4);
    // Such a client may hold its body back until it sees the interim answer, so this must precede
    // the reading of the body.
    if (const auto expect = request.headers.find("expect");
        expect != request.headers.end() && lower_case(expect->second) == "100-continue") {
      if (!write_all(fd, "HTTP/1.1 100 Continue\r\n\r\n")) {
        return std::nullopt;
      }
    }
    if (const auto length = request.headers.find("content-length"); length != request.headers.end()) {
      // Stays 0 when the header's value is not a number, and the body is then cut to nothing.
      std::size_t announced = 0;
      std::from_chars(length->second.data(), length->second.data() + length->second.size(), announced);
      // With a limit of 100 bytes and 250 announced, `size` is 100. If 160 bytes have arrived by
      // then, draining drops the other 90 and the resize keeps the first 100.
      const std::size_t size = std::min(announced, limits_.max_request_bytes);
      read_until(fd, request.body, size);
      // Closing a socket that still has unread bytes resets the connection, which can cost the
      // client the reply.
      if (limits_.drain_request_body && request.body.size() < announced) {
        discard(fd, announced - std::min(request.body.size(), announced));
      }
      request.body.resize(std::min(request.body.size(), size));
    }
    return request;
  }

  // Serves one connection; true when a request was read.
  bool serve(int fd) {
    auto request = read_request(fd);
    if (!request) {
      return false;
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(*request));
    }
    if (reply_.kind == CannedReply::Kind::Stall) {
      // Hold the connection until the client closes it (recv gives 0) or the server stops.
      std::string ignored;
      read_until(fd, ignored, limits_.max_request_bytes);
      return true;
    }
    std::string text = "HTTP/1.1 " + std::to_string(reply_.status) + " " + reply_.reason + "\r\n";
    for (const auto& [name, value] : reply_.headers) {
      text += name + ": " + value + "\r\n";
    }
    if (reply_.send_content_length) {
      text += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
    }
    text += "Connection: close\r\n\r\n";
    text += reply_.body;
    // The result is not needed: the request is already recorded and counts even if the client has
    // left.
    write_all(fd, text);
    ::shutdown(fd, SHUT_WR);
    return true;
  }

  const CannedReply reply_;
  const Limits limits_;
  std::unique_ptr<OwnedFd> listener_;
  std::unique_ptr<OwnedFd> stop_;
  std::uint16_t port_ = 0;
  // One deadline for the server's whole life, not a fresh one for each connection.
  Clock::time_point deadline_;
  // Guards requests_, which the server's thread extends while a test may be copying it.
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::thread thread_;
};

LoopbackHttpServer::LoopbackHttpServer(CannedReply reply) : LoopbackHttpServer(std::move(reply), Limits{}) {}

LoopbackHttpServer::LoopbackHttpServer(CannedReply reply, Limits limits)
    : impl_(std::make_unique<Impl>(std::move(reply), limits)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
LoopbackHttpServer::~LoopbackHttpServer() = default;

std::uint16_t LoopbackHttpServer::port() const { return impl_->port(); }

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const { return impl_->requests(); }

} // namespace tvx::testing
