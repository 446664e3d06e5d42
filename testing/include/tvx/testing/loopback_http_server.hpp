#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tvx::testing {

// What the server answers to every request.
struct CannedReply {
  enum class Kind {
    Answer,  // status line, headers and body, then the connection is closed
    Stall,   // reads the request and answers nothing until the client gives up or the server stops
  };
  Kind kind = Kind::Answer;
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Without a Content-Length the body ends with the connection, so a client
  // cannot refuse it by its announced size.
  bool send_content_length = true;

  static CannedReply ok(std::string body);
  static CannedReply status_only(int status, std::string reason);
  static CannedReply redirect(std::string location);
  static CannedReply stalled();
};

// One request as the server read it.
struct RecordedRequest {
  std::string method;
  std::string target;                         // path and query, as sent
  std::map<std::string, std::string> headers; // names in lower case
  std::string body;
};

// An HTTP/1.1 server on 127.0.0.1 and an ephemeral port, on a thread of its
// own, for tests of HTTP clients. It never listens on any other address. It
// serves one request a connection and stops by itself after `max_requests`
// requests or `lifetime`, whichever comes first, and at the latest when the
// object goes.
class LoopbackHttpServer {
public:
  struct Limits {
    std::size_t max_requests = 8;
    std::chrono::milliseconds lifetime = std::chrono::seconds(30);
    std::size_t max_request_bytes = 4 * 1024 * 1024;
    // Reads and drops the rest of an announced body beyond max_request_bytes
    // before answering, so that a client may send more than is kept.
    bool drain_request_body = false;
  };

  explicit LoopbackHttpServer(CannedReply reply);
  LoopbackHttpServer(CannedReply reply, Limits limits);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port><path>"; `path` starts with "/".
  std::string url(const std::string& path) const;
  // The requests read so far, in order.
  std::vector<RecordedRequest> requests() const;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace tvx::testing
