/*
 * An HTTP client on top of the libcurl table from curl_library. get and post_files both let
 * prepare check the address and headers and set up a handle, add what is special to them, and end
 * in perform, which runs the transfer and turns the outcome into a Response or a TransportError.
 * During the transfer libcurl calls the collect and progress functions with a pointer to the
 * Transfer, so that object and the PreparedRequest must stay in place until perform returns.
 * Redirects are reported, not followed.
 */
#include "tvx/app_utilities/platform/http_client.hpp"

#include "tvx/app_utilities/platform/curl_library.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace tvx::app_utilities::http {

namespace {

// Handles exist only once the library has loaded.
const CurlLibrary& curl() { return *curl_library(); }

// unique_ptr does not call its deleter for null, so these deleters run only for handles that
// libcurl has given out, and curl() then has a table to return.
struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl().url_cleanup(url); }
};
struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl().easy_cleanup(handle); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl().slist_free_all(list); }
};
struct CurlMimeDeleter {
  void operator()(curl_mime* mime) const { curl().mime_free(mime); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl().free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, CurlUrlDeleter>;
using EasyHandle = std::unique_ptr<CURL, CurlEasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlListDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, CurlMimeDeleter>;
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

struct CurlErrorKind {
  CURLcode code;
  TransportErrorKind kind;
};

constexpr std::array<CurlErrorKind, 15> curl_error_kinds{{
    {CURLE_UNSUPPORTED_PROTOCOL, TransportErrorKind::RefusedAddress},
    {CURLE_URL_MALFORMAT, TransportErrorKind::RefusedAddress},
    {CURLE_COULDNT_RESOLVE_PROXY, TransportErrorKind::Connect},
    {CURLE_COULDNT_RESOLVE_HOST, TransportErrorKind::Connect},
    {CURLE_COULDNT_CONNECT, TransportErrorKind::Connect},
    {CURLE_OPERATION_TIMEDOUT, TransportErrorKind::Timeout},
    {CURLE_FILESIZE_EXCEEDED, TransportErrorKind::ReplyTooLarge},
    {CURLE_ABORTED_BY_CALLBACK, TransportErrorKind::Aborted},
    {CURLE_SSL_CONNECT_ERROR, TransportErrorKind::Tls},
    {CURLE_PEER_FAILED_VERIFICATION, TransportErrorKind::Tls},
    {CURLE_SSL_CERTPROBLEM, TransportErrorKind::Tls},
    {CURLE_SSL_CIPHER, TransportErrorKind::Tls},
    {CURLE_SSL_CACERT_BADFILE, TransportErrorKind::Tls},
    {CURLE_SSL_ISSUER_ERROR, TransportErrorKind::Tls},
    {CURLE_READ_ERROR, TransportErrorKind::InvalidRequest},
}};

// Codes that are not in the table become Other. Timeouts from the total limit and from the low
// speed rule share one code, so both give Timeout.
TransportErrorKind kind_of(CURLcode code) {
  const auto found = std::find_if(curl_error_kinds.begin(), curl_error_kinds.end(),
                                  [code](const CurlErrorKind& entry) { return entry.code == code; });
  return found == curl_error_kinds.end() ? TransportErrorKind::Other : found->kind;
}

std::string part_of(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl().url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
    return {};
  }
  // url_get allocates the text, and curl_free has to release it. The owner is made before the
  // copy, so the text is freed even if the copy throws.
  const CurlText owned(text);
  return std::string(owned.get());
}

// Blanks, control characters, a colon or non-ASCII bytes would spoil a name. In a value, CR or LF
// would begin another header line, and a NUL would cut the line when it is passed on as a C
// string.
bool is_sendable_header(const NameValue& header) {
  const auto bad_name = [](unsigned char c) { return c <= 0x20 || c == ':' || c >= 0x7f; };
  const auto bad_value = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !header.first.empty() && std::none_of(header.first.begin(), header.first.end(), bad_name) &&
         std::none_of(header.second.begin(), header.second.end(), bad_value);
}

// What a transfer collects from the server.
struct Transfer {
  std::size_t max_body_bytes = 0;
  // Set by collect_body, because libcurl itself reports just a write error; perform reads it to
  // give the real reason.
  bool body_too_large = false;
  Response response;
  // Borrowed from the caller of post_files; null for get, which has no progress reports.
  const TransferProgress* progress = nullptr;
};

std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so the body does not grow past the limit. With a limit of 10 and 8
  // bytes held, 2 more are accepted and 4 are refused. This also covers replies that do not state
  // their length in advance.
  if (transfer.response.body.size() + bytes > transfer.max_body_bytes) {
    transfer.body_too_large = true;
    return 0; // ends the transfer with a write error
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 200 OK"): an
// interim "100 Continue" comes before the final one.
std::size_t collect_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
      line.remove_suffix(1);
    }
    // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the reason is "Not Found". A line
    // with no second blank has an empty reason.
    const auto first_blank = line.find(' ');
    const auto second_blank = first_blank == std::string_view::npos ? first_blank : line.find(' ', first_blank + 1);
    transfer.response.reason =
        second_blank == std::string_view::npos ? std::string{} : std::string(line.substr(second_blank + 1));
    transfer.response.status_line = std::string(line);
  }
  // Every header line counts as taken, used or not; a smaller number would make libcurl end the
  // transfer.
  return bytes;
}

std::uint64_t transfer_count(curl_off_t value) { return static_cast<std::uint64_t>(std::max<curl_off_t>(value, 0)); }

// The callback returns true to go on. A false becomes 1 here, on which libcurl stops with
// CURLE_ABORTED_BY_CALLBACK, and kind_of makes that Aborted.
int report_progress(void* user, curl_off_t download_total, curl_off_t downloaded, curl_off_t upload_total,
                    curl_off_t uploaded) {
  const auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.progress == nullptr || !*transfer.progress) {
    return 0;
  }
  const TransferCounts counts{transfer_count(download_total), transfer_count(downloaded),
                              transfer_count(upload_total), transfer_count(uploaded)};
  return (*transfer.progress)(counts) ? 0 : 1;
}

bool same_header_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A request under way: the parsed address and the handle, set up with the
// client's rules. Empty address on refusal, with the error filled in.
struct PreparedRequest {
  // Members are destroyed in reverse order, so the handle goes before the address it refers to.
  UrlHandle url;
  EasyHandle handle;
  HeaderList headers;
  std::optional<TransportError> error;
  // libcurl keeps a pointer to this buffer and writes to it during the transfer, so the request
  // must not be copied or moved after prepare.
  char error_text[CURL_ERROR_SIZE] = {};
};

TransportError refused(std::string message) {
  return TransportError{TransportErrorKind::RefusedAddress, std::move(message)};
}

// Fills the request step by step and stops at the first problem with error set. Callers must check
// error before they use the handle, which may still be null.
void prepare(PreparedRequest& request, std::string_view address, const std::vector<NameValue>& query,
             const std::vector<NameValue>& headers, const Options& options, Transfer& transfer) {
  // Must come first, since curl() dereferences the table without a test.
  if (curl_library() == nullptr) {
    request.error = TransportError{TransportErrorKind::Other, "The HTTP client could not start"};
    return;
  }
  request.url.reset(curl().url());
  const std::string address_text(address);
  // The flags are 0, so no scheme is guessed and an address without one is refused.
  if (!request.url || curl().url_set(request.url.get(), CURLUPART_URL, address_text.c_str(), 0) != CURLUE_OK) {
    request.error = refused("The address is not a valid URL");
    return;
  }
  const std::string scheme = part_of(request.url.get(), CURLUPART_SCHEME);
  const std::string host = part_of(request.url.get(), CURLUPART_HOST);
  const bool loopback = is_loopback_host(host);
  if (scheme != "https" && !(scheme == "http" && (loopback || options.allow_plain_http))) {
    request.error = refused("Only https addresses are allowed (plain http only to a loopback address)");
    return;
  }
  // Name and value are escaped one by one, so an "&" or "=" inside them does not split the pair:
  // "q" with "a b" gives "q=a%20b". CURLU_APPENDQUERY puts the "&" between pairs and keeps a query
  // already in the address.
  for (const auto& [name, value] : query) {
    const CurlText escaped_name(curl().easy_escape(nullptr, name.c_str(), static_cast<int>(name.size())));
    const CurlText escaped_value(curl().easy_escape(nullptr, value.c_str(), static_cast<int>(value.size())));
    if (!escaped_name || !escaped_value) {
      request.error = TransportError{TransportErrorKind::InvalidRequest, "A query parameter cannot be encoded"};
      return;
    }
    const std::string pair = std::string(escaped_name.get()) + "=" + escaped_value.get();
    curl().url_set(request.url.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY);
  }
  for (auto header = headers.begin(); header != headers.end(); ++header) {
    // Of headers whose names differ at most in case, the first one wins: after "Accept", a later
    // "accept" is skipped. Callers can therefore put overriding headers in front.
    const auto earlier = std::find_if(headers.begin(), header, [&header](const NameValue& other) {
      return same_header_name(other.first, header->first);
    });
    if (earlier != header) {
      continue;
    }
    if (!is_sendable_header(*header)) {
      request.error = TransportError{TransportErrorKind::InvalidRequest, "A header holds characters it may not hold"};
      return;
    }
    const std::string line = header->first + ": " + header->second;
    // Returns the head of the list, which is the old head once the list has an entry. That is why
    // the old pointer is released before the reset: a plain reset would free the list just
    // extended. On null the old list is untouched and still owned.
    curl_slist* appended = curl().slist_append(request.headers.get(), line.c_str());
    if (appended == nullptr) {
      request.error = TransportError{TransportErrorKind::Other, "Out of memory"};
      return;
    }
    (void)request.headers.release();
    request.headers.reset(appended);
  }
  request.handle.reset(curl().easy_init());
  CURL* const handle = request.handle.get();
  if (handle == nullptr) {
    request.error = TransportError{TransportErrorKind::Other, "The HTTP client could not start"};
    return;
  }
  // The handle refers to this address and does not copy it, so request.url has to live until the
  // transfer ends.
  curl().easy_setopt(handle, CURLOPT_CURLU, request.url.get());
  curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, loopback || options.allow_plain_http ? "http,https" : "https");
  // The address rules above were applied to this address alone, so a redirect is not followed but
  // reported by perform.
  curl().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl().easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which matters as requests may run on
  // several threads, such as the crash uploads.
  curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // The counts go to options in milliseconds, so the durations in Options must be kept in that
  // unit.
  curl().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
  curl().easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));
  // Lets libcurl refuse a reply whose stated length is too large before reading it; collect_body
  // guards the rest.
  curl().easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body_bytes));
  // Ends a transfer that stays below low_speed_bytes per second for low_speed_time; a time of 0
  // leaves the rule off.
  if (options.low_speed_time.count() > 0) {
    curl().easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.low_speed_bytes));
    curl().easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.low_speed_time.count()));
  }
  if (loopback) {
    curl().easy_setopt(handle, CURLOPT_NOPROXY, "*"); // a proxy would take the request off this machine
  }
  curl().easy_setopt(handle, CURLOPT_HTTPHEADER, request.headers.get());
  curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, request.error_text);
  curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect_body);
  curl().easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl().easy_setopt(handle, CURLOPT_HEADERFUNCTION, collect_header);
  curl().easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  transfer.max_body_bytes = options.max_body_bytes;
}

Result perform(PreparedRequest& request, Transfer& transfer, const Options& options) {
  CURL* const handle = request.handle.get();
  const CURLcode code = curl().easy_perform(handle);
  // Checked before the general error, which would otherwise show the write error caused by
  // collect_body and kind_of would call it Other.
  if (transfer.body_too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return TransportError{TransportErrorKind::ReplyTooLarge,
                          "The reply is larger than " + std::to_string(options.max_body_bytes) + " bytes"};
  }
  if (code != CURLE_OK) {
    // The error buffer has the details of this transfer; it can be empty, and then the general
    // text for the code is used.
    const std::string detail = request.error_text[0] != '\0' ? request.error_text : curl().easy_strerror(code);
    return TransportError{kind_of(code), detail};
  }
  // A status such as 404 is no transport error: it comes back as a Response, and the caller has to
  // look at the status.
  curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer.response.status);
  char* location = nullptr;
  // libcurl gives an address here only when it would have had a redirect to follow, so a 304
  // without a location is returned as a normal Response.
  if (curl().easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
    return TransportError{TransportErrorKind::Redirect,
                          "Redirect (status " + std::to_string(transfer.response.status) + ") not followed"};
  }
  return std::move(transfer.response);
}

} // namespace

// Loads the library ahead of the first request, so that curl_global_init can run at a moment the
// caller chooses.
void initialize() { (void)curl_library(); }

// Uses the same parser as prepare, so both see the same scheme and host. The host is returned in
// lower case. An address that does not parse, or a library that did not load, gives nullopt.
std::optional<UrlParts> split_url(std::string_view url) {
  if (url.empty() || curl_library() == nullptr) {
    return std::nullopt;
  }
  const UrlHandle handle(curl().url());
  const std::string text(url);
  if (!handle || curl().url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  UrlParts parts{part_of(handle.get(), CURLUPART_SCHEME), part_of(handle.get(), CURLUPART_HOST)};
  std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (parts.scheme.empty() || parts.host.empty()) {
    return std::nullopt;
  }
  return parts;
}

bool is_loopback_host(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    const std::string inner(host.substr(1, host.size() - 2));
    in6_addr address{};
    return ::inet_pton(AF_INET6, inner.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
  }
  const std::string text(host);
  in_addr address{};
  return ::inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

Result get(std::string_view url, const std::vector<NameValue>& query, const std::vector<NameValue>& headers,
           const Options& options) {
  PreparedRequest request;
  Transfer transfer;
  prepare(request, url, query, headers, options, transfer);
  if (request.error) {
    return *request.error;
  }
  curl().easy_setopt(request.handle.get(), CURLOPT_HTTPGET, 1L);
  return perform(request, transfer, options);
}

Result post_multipart(std::string_view url, std::string_view field, const std::filesystem::path& file,
                      std::string_view file_name, std::string_view content_type,
                      const std::vector<NameValue>& headers, const Progress& progress, const Options& options) {
  const std::vector<FilePart> parts{FilePart{std::string(field), file, std::string(file_name), std::string(content_type)}};
  // Holds a reference to progress, which is fine because post_files returns before it ends. An
  // empty progress gives true, so the transfer goes on.
  const TransferProgress both = [&progress](const TransferCounts& counts) {
    return !progress || progress(counts.uploaded, counts.upload_total);
  };
  return post_files(url, parts, headers, both, options);
}

Result post_files(std::string_view url, const std::vector<FilePart>& parts, const std::vector<NameValue>& headers,
                  const TransferProgress& progress, const Options& options) {
  PreparedRequest request;
  Transfer transfer;
  prepare(request, url, {}, headers, options, transfer);
  if (request.error) {
    return *request.error;
  }
  CURL* const handle = request.handle.get();
  // Declared after request, so it is freed before the handle it was made for, on the early returns
  // too.
  const MimeHandle mime(curl().mime_init(handle));
  if (!mime) {
    return TransportError{TransportErrorKind::Other, "Out of memory"};
  }
  for (const FilePart& part : parts) {
    std::error_code error;
    // Checked first so that a missing file is named in the error before anything is sent.
    if (!std::filesystem::is_regular_file(part.file, error)) {
      return TransportError{TransportErrorKind::InvalidRequest,
                            "The file to send does not exist: " + part.file.string()};
    }
    curl_mimepart* const added = curl().mime_addpart(mime.get());
    // The file is read during the transfer, so it must stay in place until perform returns.
    // mime_filename has to follow mime_filedata, which sets the name to that of the local file.
    if (added == nullptr || curl().mime_name(added, part.field.c_str()) != CURLE_OK ||
        curl().mime_filedata(added, part.file.c_str()) != CURLE_OK ||
        curl().mime_filename(added, part.file_name.c_str()) != CURLE_OK ||
        curl().mime_type(added, part.content_type.c_str()) != CURLE_OK) {
      return TransportError{TransportErrorKind::InvalidRequest, "The file cannot be attached: " + part.file.string()};
    }
  }
  curl().easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
  transfer.progress = &progress;
  curl().easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, report_progress);
  curl().easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Progress calls are off by default; without this line report_progress would not run and the
  // caller could not stop the transfer.
  curl().easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  return perform(request, transfer, options);
}

} // namespace tvx::app_utilities::http
