/*
 * Runs the HTTP client against a loopback server that gives one canned reply and records the
 * requests it received, so both directions can be checked. A call returns a Result holding either
 * a Response, whatever its status, or a TransportError with a kind and a message. The order is to
 * build the server, make the call, look at the Result and then read the server's requests. Where a
 * request must be refused before sending, an empty list proves it. The shared quick_options bound
 * time and body size.
 */
#include "tvx/app_utilities/platform/http_client.hpp"

#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::app_utilities::http {
namespace {

using testing::CannedReply;
using testing::LoopbackHttpServer;
using namespace std::chrono_literals;

// Short enough that the stalled cases end quickly.
const Options quick_options{.connect_timeout = 2s, .total_timeout = 1500ms, .max_body_bytes = 64 * 1024};

TEST(HttpGet, ReturnsStatusReasonAndBodyAndSendsQueryAndHeaders) {
  LoopbackHttpServer server(CannedReply::ok("{\"a\": 1}"));
  const Result result = get(server.url("/versions/current?x=1"), {{"format", "json"}, {"version", "5.6 &=?/3"}},
                            {{"User-Agent", "Tarvena/5.6.3.0"}, {"X-PF", "Debian GNU/Linux 12 (bookworm)"}},
                            quick_options);
  const auto* response = std::get_if<Response>(&result);
  // The message reads the other alternative of the variant, which is the one held when response is
  // null.
  ASSERT_NE(response, nullptr) << std::get<TransportError>(result).message;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->reason, "OK");
  EXPECT_EQ(response->body, "{\"a\": 1}");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // The URL already has a query, so the pairs are joined on with an ampersand instead of a second
  // question mark. Reserved characters in the value are percent-encoded with lower-case hex, the
  // space as %20, while the dot stays.
  EXPECT_EQ(requests[0].target, "/versions/current?x=1&format=json&version=5.6%20%26%3d%3f%2f3");
  // The server records header names in lower case, so lookups use that form whatever was sent.
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Tarvena/5.6.3.0");
  EXPECT_EQ(requests[0].headers.at("x-pf"), "Debian GNU/Linux 12 (bookworm)");
}

TEST(HttpGet, StatusWithoutBodyIsAResponse) {
  // A 304 ends after its headers; the client must not wait for a body and must not treat the
  // missing one as an error.
  LoopbackHttpServer server(CannedReply::status_only(304, "Not Modified"));
  const Result result = get(server.url("/"), {}, {}, quick_options);
  ASSERT_TRUE(std::holds_alternative<Response>(result));
  EXPECT_EQ(std::get<Response>(result).status, 304);
  EXPECT_EQ(std::get<Response>(result).reason, "Not Modified");
}

// Replies the client must not take, each a transport error of its kind.
TEST(HttpGet, RefusedRepliesAreTransportErrors) {
  // 65537 bytes, one more than max_body_bytes in quick_options.
  CannedReply oversized = CannedReply::ok(std::string(64 * 1024 + 1, 'x'));
  CannedReply oversized_unannounced = oversized;
  // Without an announced length the excess cannot be told from the headers, so the client has to
  // count the bytes as they arrive.
  oversized_unannounced.send_content_length = false;
  const struct {
    std::string_view name;
    CannedReply reply;
    TransportErrorKind kind;
  } cases[] = {
      {"stalled", CannedReply::stalled(), TransportErrorKind::Timeout},
      {"oversized", oversized, TransportErrorKind::ReplyTooLarge},
      {"oversized without length", oversized_unannounced, TransportErrorKind::ReplyTooLarge},
      {"redirect", CannedReply::redirect("https://elsewhere.invalid/"), TransportErrorKind::Redirect},
  };
  for (const auto& [name, reply, kind] : cases) {
    // A new server per row, so the request count below belongs to this case alone.
    LoopbackHttpServer server(reply);
    // The stalled row accepts the connection, so it is total_timeout that ends it, after 1.5
    // seconds.
    const Result result = get(server.url("/"), {}, {}, quick_options);
    const auto* error = std::get_if<TransportError>(&result);
    ASSERT_NE(error, nullptr) << name;
    EXPECT_EQ(error->kind, kind) << name << ": " << error->message;
    EXPECT_FALSE(error->message.empty()) << name;
    EXPECT_EQ(server.requests().size(), 1u) << name; // a redirect is not followed
  }
}

TEST(HttpGet, ExactlyTheCapIsAccepted) {
  // 65536 bytes equal the cap, so together with the oversized row above this pins the limit as
  // inclusive.
  LoopbackHttpServer server(CannedReply::ok(std::string(64 * 1024, 'x')));
  const Result result = get(server.url("/"), {}, {}, quick_options);
  ASSERT_TRUE(std::holds_alternative<Response>(result));
  EXPECT_EQ(std::get<Response>(result).body.size(), 64u * 1024);
}

// Plain http goes only to loopback IP addresses; other addresses are refused
// before any name is resolved or any connection is made.
TEST(HttpGet, RefusesAddressesOutsideThePolicyWithoutConnecting) {
  // Its port goes into several of the refused addresses, so a request let through by mistake would
  // show up in its list.
  LoopbackHttpServer server(CannedReply::ok("{}"));
  const std::string port = std::to_string(server.port());
  // "localhost" is refused because it is a name that would need resolving. The ".invalid" host
  // merely begins like a loopback address and catches a prefix comparison. An address without a
  // scheme is refused, not completed to http.
  const std::string refused_addresses[] = {
      "http://update.example.invalid/versions/current",
      "http://localhost:" + port + "/",
      "http://127.0.0.1.invalid:" + port + "/",
      "ftp://127.0.0.1:" + port + "/",
      "file:///etc/passwd",
      "127.0.0.1:" + port + "/",
      "not a url",
      "",
  };
  for (const auto& address : refused_addresses) {
    const Result result = get(address, {}, {}, quick_options);
    const auto* error = std::get_if<TransportError>(&result);
    ASSERT_NE(error, nullptr) << address;
    EXPECT_EQ(error->kind, TransportErrorKind::RefusedAddress) << address << ": " << error->message;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpGet, HttpsToAPlainServerFailsInTheHandshake) {
  LoopbackHttpServer server(CannedReply::ok("{}"));
  // The address passes the policy and the connection opens, but the server does not speak TLS, so
  // the kind is Tls and neither RefusedAddress nor Connect.
  const Result result = get("https://127.0.0.1:" + std::to_string(server.port()) + "/", {}, {}, quick_options);
  const auto* error = std::get_if<TransportError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind, TransportErrorKind::Tls) << error->message;
}

TEST(HttpGet, HeadersThatWouldSplitTheRequestAreRefused) {
  LoopbackHttpServer server(CannedReply::ok("{}"));
  // The line break in the first value would start a header line of its own. The other two have
  // names that are not valid tokens, one with a space and one empty.
  for (const NameValue& header : {NameValue{"X-PF", "a\r\nX-Injected: 1"}, NameValue{"Bad Name", "x"},
                                  NameValue{"", "x"}}) {
    const Result result = get(server.url("/"), {}, {header}, quick_options);
    ASSERT_TRUE(std::holds_alternative<TransportError>(result)) << header.first;
    // Found before anything is sent, as the empty request list below confirms.
    EXPECT_EQ(std::get<TransportError>(result).kind, TransportErrorKind::InvalidRequest);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST(LoopbackHttpServer, StopsAfterItsRequestBound) {
  LoopbackHttpServer server(CannedReply::ok("{}"), {.max_requests = 1});
  EXPECT_TRUE(std::holds_alternative<Response>(get(server.url("/"), {}, {}, quick_options)));
  const Result second = get(server.url("/"), {}, {}, quick_options);
  ASSERT_TRUE(std::holds_alternative<TransportError>(second));
  // Once the bound is used up the port no longer takes connections, so a later client fails at
  // once with Connect and does not run into its timeout.
  EXPECT_EQ(std::get<TransportError>(second).kind, TransportErrorKind::Connect);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(IsLoopbackHost, OnlyLoopbackIpAddresses) {
  // Hosts are given as they stand in a URL, so IPv6 needs its brackets and the bare form fails.
  // The whole IPv4 loopback range counts, but shortened and IPv4-mapped spellings are refused.
  const struct {
    std::string_view host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", true},  {"127.255.0.9", true}, {"[::1]", true},       {"localhost", false},
      {"128.0.0.1", false}, {"10.0.0.1", false},   {"[::2]", false},      {"::1", false},
      {"127.1", false},     {"", false},           {"[::ffff:127.0.0.1]", false},
  };
  for (const auto& [host, loopback] : cases) {
    EXPECT_EQ(is_loopback_host(host), loopback) << host;
  }
}

// Provides a file of 200 KiB of one letter with "END" behind it, so an upload cut short would miss
// the tail.
class HttpPostMultipart : public ::testing::Test {
protected:
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before a test body runs.
  HttpPostMultipart() { std::ofstream(file, std::ios::binary) << std::string(200 * 1024, 'z') << "END"; }
  tvx::testing::TemporaryFolder folder;
  // Has to stay below folder: members are built in declaration order, and this initializer uses
  // folder.
  std::filesystem::path file = folder / "report.zip";
};

TEST_F(HttpPostMultipart, SendsOneFilePartWithNameTypeAndProgress) {
  LoopbackHttpServer server(CannedReply::status_only(201, "Created"));
  std::uint64_t last_sent = 0;
  // Called during the transfer; returning true lets it go on, false aborts it.
  const Progress progress = [&](std::uint64_t sent, std::uint64_t) {
    last_sent = sent;
    return true;
  };
  const Result result = post_multipart(server.url("/report"), "report", file, "feedback.zip",
                                       "application/x-zip-compressed", {{"User-Agent", "Tarvena/5.6"}}, progress,
                                       quick_options);
  ASSERT_TRUE(std::holds_alternative<Response>(result)) << std::get<TransportError>(result).message;
  EXPECT_EQ(std::get<Response>(result).status, 201);
  EXPECT_EQ(std::get<Response>(result).reason, "Created");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Tarvena/5.6");
  // The client picks the boundary, so the prefix is all that can be compared.
  EXPECT_TRUE(requests[0].headers.at("content-type").starts_with("multipart/form-data; boundary="));
  const std::string& body = requests[0].body;
  EXPECT_NE(body.find("Content-Disposition: form-data; name=\"report\"; filename=\"feedback.zip\""),
            std::string::npos);
  EXPECT_NE(body.find("Content-Type: application/x-zip-compressed"), std::string::npos);
  // The file's bytes stand in the body unchanged, without a transfer encoding such as base64.
  EXPECT_NE(body.find(std::string(200 * 1024, 'z') + "END"), std::string::npos);
  // A lower bound, since the three bytes of "END" and the multipart framing can be counted on top
  // of the 204800.
  EXPECT_GE(last_sent, 200u * 1024);
}

TEST_F(HttpPostMultipart, ProgressCanStopTheUpload) {
  LoopbackHttpServer server(CannedReply::stalled());
  // The stalled server alone would lead to Timeout, so Aborted shows that the callback's false
  // ended the transfer.
  const Result result = post_multipart(server.url("/report"), "report", file, "feedback.zip", "application/zip", {},
                                       [](std::uint64_t, std::uint64_t) { return false; }, quick_options);
  ASSERT_TRUE(std::holds_alternative<TransportError>(result));
  EXPECT_EQ(std::get<TransportError>(result).kind, TransportErrorKind::Aborted);
}

TEST_F(HttpPostMultipart, AMissingFileSendsNothing) {
  LoopbackHttpServer server(CannedReply::ok("{}"));
  const Result result = post_multipart(server.url("/report"), "report", folder / "absent.zip", "absent.zip",
                                       "application/zip", {}, {}, quick_options);
  ASSERT_TRUE(std::holds_alternative<TransportError>(result));
  // The file is checked before connecting, so a missing one is the caller's error and the server
  // sees nothing.
  EXPECT_EQ(std::get<TransportError>(result).kind, TransportErrorKind::InvalidRequest);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpPostMultipart, SendsFilePartsInOrderWithTheFirstOfEachHeader) {
  LoopbackHttpServer server(CannedReply::status_only(500, "Internal Server Error"));
  std::ofstream(folder / "b.P3", std::ios::binary) << "second file";
  std::uint64_t uploaded_most = 0;
  const TransferProgress progress = [&](const TransferCounts& counts) {
    // Keeps the highest count seen, so the result does not depend on what the last call reports.
    uploaded_most = std::max(uploaded_most, counts.uploaded);
    return true;
  };
  // A part is given as form field name, path on disk, file name to send and content type.
  const std::vector<FilePart> parts{{"file1", file, "report.zip", "application/octet-stream"},
                                    {"file2", folder / "b.P3", "b.P3", "application/octet-stream"}};
  const Result result = post_files(server.url("/p3"), parts,
                                   {{"User-Agent", "first"}, {"user-agent", "second"}, {"X-Extra", "1"}}, progress,
                                   quick_options);
  ASSERT_TRUE(std::holds_alternative<Response>(result)) << std::get<TransportError>(result).message;
  // An error status still is a Response; TransportError is kept for exchanges that did not
  // complete.
  EXPECT_EQ(std::get<Response>(result).status, 500);
  EXPECT_EQ(std::get<Response>(result).status_line, "HTTP/1.1 500 Internal Server Error");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // Header names are compared without regard to case, so "user-agent" duplicates "User-Agent" and
  // the first value wins.
  EXPECT_EQ(requests[0].headers.at("user-agent"), "first");
  EXPECT_EQ(requests[0].headers.at("x-extra"), "1");
  const std::string& body = requests[0].body;
  const auto first = body.find("name=\"file1\"; filename=\"report.zip\"");
  const auto second = body.find("name=\"file2\"; filename=\"b.P3\"");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // The parts keep the order of the vector.
  EXPECT_LT(first, second);
  EXPECT_NE(body.find("second file"), std::string::npos);
  EXPECT_GT(uploaded_most, 200u * 1024);
}

TEST(HttpPlainAddresses, PlainHttpToAnotherHostOnlyWhenAllowed) {
  // A copy, since the shared constant must keep plain http to other hosts switched off.
  Options options = quick_options;
  const Result refused = post_files("http://192.0.2.1:9/p3", {}, {}, {}, options);
  ASSERT_TRUE(std::holds_alternative<TransportError>(refused));
  EXPECT_EQ(std::get<TransportError>(refused).kind, TransportErrorKind::RefusedAddress);
  options.allow_plain_http = true;
  // The address lies in a block reserved for documentation, so an answer is unlikely; the short
  // limit keeps the attempt from taking the usual two seconds.
  options.connect_timeout = std::chrono::milliseconds(200);
  const Result tried = post_files("http://192.0.2.1:9/p3", {}, {}, {}, options);
  ASSERT_TRUE(std::holds_alternative<TransportError>(tried));
  // How the attempt fails depends on the network of the machine, so the test merely rules out a
  // refusal by policy.
  EXPECT_NE(std::get<TransportError>(tried).kind, TransportErrorKind::RefusedAddress);
}

} // namespace
} // namespace tvx::app_utilities::http
