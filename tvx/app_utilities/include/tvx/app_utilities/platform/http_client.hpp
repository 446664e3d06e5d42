#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A small HTTP client over libcurl. Addresses must be https, except plain
// http to a loopback IP address (127.0.0.0/8, [::1]); certificates and host
// names are verified; redirects are not followed but reported as errors;
// every call has its time-outs and a cap on the reply's size. Headers are sent
// in their order; a later header whose name equals an earlier one without
// regard to case is left out, so the first one set wins.
namespace tvx::app_utilities::http {

using NameValue = std::pair<std::string, std::string>;

struct Options {
  std::chrono::milliseconds connect_timeout = std::chrono::seconds(10);
  std::chrono::milliseconds total_timeout = std::chrono::seconds(30);
  std::size_t max_body_bytes = 1024 * 1024;
  // A transfer slower than low_speed_bytes a second for low_speed_time ends
  // with a time-out; 0 seconds: no such limit.
  std::uint32_t low_speed_bytes = 0;
  std::chrono::seconds low_speed_time{0};
  // Lets plain http reach a host that is not a loopback address (a server the
  // user configured by name); https is verified either way.
  bool allow_plain_http = false;
};

enum class TransportErrorKind : std::uint8_t {
  RefusedAddress, // not an address the client may contact; nothing was sent
  InvalidRequest, // a header or file that cannot be sent
  Connect,        // name resolution or connection failed
  Tls,            // handshake or certificate verification failed
  Timeout,
  ReplyTooLarge,
  Redirect,
  Aborted,        // the progress callback asked to stop
  Other,
};

struct TransportError {
  TransportErrorKind kind = TransportErrorKind::Other;
  std::string message;
};

struct Response {
  long status = 0;
  std::string reason;      // empty on HTTP/2, which has none
  std::string status_line; // the last status line, without CR LF ("HTTP/1.1 200 OK")
  std::string body;
};

using Result = std::variant<TransportError, Response>;

// Upload progress: bytes sent and bytes to send (0 while unknown); false stops the transfer.
using Progress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;

// What a transfer has moved so far; a total is 0 while unknown.
struct TransferCounts {
  std::uint64_t download_total = 0;
  std::uint64_t downloaded = 0;
  std::uint64_t upload_total = 0;
  std::uint64_t uploaded = 0;
};
// Progress of both directions; false stops the transfer.
using TransferProgress = std::function<bool(const TransferCounts& counts)>;

// One file part of a multipart form, read from disk while it is sent.
struct FilePart {
  std::string field;
  std::filesystem::path file;
  std::string file_name;
  std::string content_type;
};

// Loads and initialises libcurl, which the first request or split_url does
// otherwise: the program loads it only when it first needs it. Safe to call
// from any thread, any number of times.
void initialize();

// The scheme and lower-case host of an absolute URL; empty when it does not
// parse (or libcurl, which parses it, cannot be loaded).
struct UrlParts {
  std::string scheme;
  std::string host;
};
std::optional<UrlParts> split_url(std::string_view url);

// Whether `host` (as split_url gives it) is a loopback IP address.
bool is_loopback_host(std::string_view host);

// GET `url` with the query parameters appended, URL-encoded, in their order.
Result get(std::string_view url, const std::vector<NameValue>& query, const std::vector<NameValue>& headers,
           const Options& options);

// POST a multipart form of one file part.
Result post_multipart(std::string_view url, std::string_view field, const std::filesystem::path& file,
                      std::string_view file_name, std::string_view content_type,
                      const std::vector<NameValue>& headers, const Progress& progress, const Options& options);

// POST a multipart form of file parts, in their order, each streamed from
// its file.
Result post_files(std::string_view url, const std::vector<FilePart>& parts, const std::vector<NameValue>& headers,
                  const TransferProgress& progress, const Options& options);

} // namespace tvx::app_utilities::http
