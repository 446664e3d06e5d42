/*
 * Drives check_for_update against a loopback HTTP server that gives one canned reply, then
 * compares the returned update, the captured log and the requests the server saw. Most replies go
 * through update_reply_with, which wraps the members under test in a complete document, and
 * settings_for points the check at the server with short timeouts. Log texts are compared exactly,
 * including the JSON library's own messages, so rewording a log line or changing that library's
 * wording breaks these tests. The last test covers where the settings themselves come from.
 */
#include "tvx/app_utilities/update_checker.hpp"

#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace tvx::app_utilities {
namespace {

using testing::CannedReply;
using testing::LoopbackHttpServer;
using namespace std::chrono_literals;

constexpr Version running_version{5, 6, 3, 0};
const std::string update_dash_line(31, '-');

// A reply whose product entry has `members` (JSON members without braces).
std::string update_reply_with(std::string_view members) {
  // The Windows entry is a decoy: reading the wrong platform would offer 9.9.9 even in the cases
  // that expect no update. The number beside the product entry shows that siblings which are not
  // objects do no harm.
  return "{\"Windows\": {\"Tarvena 5\": {\"version\": \"9.9.9\"}}, \"Linux\": {\"Tarvena 5\": {" + std::string(members) +
         "}, \"Other\": 1}}";
}

UpdateCheckSettings settings_for(const LoopbackHttpServer& server) {
  UpdateCheckSettings settings;
  settings.endpoint = server.url("/versions/current");
  // The total timeout bounds the stalled case to about a second and a half. The body limit keeps
  // its default, which the oversized case depends on.
  settings.transport.connect_timeout = 2s;
  settings.transport.total_timeout = 1500ms;
  return settings;
}

// One reply with all that must follow from it. An empty error_lines means that no error may be
// logged, except for the stalled case, which is checked apart. ends_with_dash_line is false where
// parsing the document fails, because the error is then the last line logged.
struct UpdateCheckCase {
  std::string_view name;
  CannedReply reply;
  std::optional<Update> expected;
  std::vector<std::string> error_lines;
  bool ends_with_dash_line = true;
};

TEST(CheckForUpdate, EveryReplyGivesItsResultAndLogLines) {
  const std::string full_entry =
      R"("version": "5.7.1.4", "filename": "tarvena-5.7.1.4.tar.gz", "summary": "Fixes & more",)"
      R"( "read_more_url": "https://127.0.0.1/notes/5.7", "url": "https://127.0.0.1/download/5.7.1.4")";
  // The filename alone fills the 65536 bytes, so the JSON around it pushes the body over the
  // limit. Version 9.0.0 would count as an update if the body were parsed all the same.
  CannedReply oversized = CannedReply::ok(update_reply_with(R"("version": "9.0.0", "filename": ")" +
                                                            std::string(64 * 1024, 'x') + "\""));
  const UpdateCheckCase cases[] = {
      {"newer", CannedReply::ok(update_reply_with(full_entry)),
       Update{"5.7.1.4", "tarvena-5.7.1.4.tar.gz", "https://127.0.0.1/download/5.7.1.4", "Fixes & more",
              "https://127.0.0.1/notes/5.7"},
       {}},
      {"equal", CannedReply::ok(update_reply_with(R"("version": "5.6.3")")), std::nullopt, {}},
      {"older", CannedReply::ok(update_reply_with(R"("version": "5.6.2.9")")), std::nullopt, {}},
      {"two-part version", CannedReply::ok(update_reply_with(R"("version": "5.7")")), std::nullopt, {}},
      {"no version", CannedReply::ok(update_reply_with(R"("filename": "x")")), std::nullopt, {}},
      {"no summary or read-more address", CannedReply::ok(update_reply_with(R"("version": "5.6.4", "url": "")")),
       Update{"5.6.4", "", "", std::nullopt, std::nullopt},
       {}},
      {"empty summary", CannedReply::ok(update_reply_with(R"("version": "5.6.4", "summary": "")")),
       Update{"5.6.4", "", "", std::nullopt, std::nullopt},
       {}},
      {"204", CannedReply::status_only(204, "No Content"), std::nullopt, {"  - HTTP status not OK: 204"}},
      {"304", CannedReply::status_only(304, "Not Modified"), std::nullopt, {"  - HTTP status not OK: 304"}},
      {"500", CannedReply::status_only(500, "Internal Server Error"), std::nullopt, {"  - HTTP status not OK: 500"}},
      {"bad JSON", CannedReply::ok("{\"Linux\": "), std::nullopt,
       {"Error parsing update check JSON document: [json.exception.parse_error.101] parse error at line 1, column "
        "11: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
       false},
      {"top level not an object", CannedReply::ok("[1]"), std::nullopt,
       {"Error parsing update check JSON document: [json.exception.type_error.303] incompatible ReferenceType for "
        "get_ref, actual type is array"},
       false},
      {"no Linux", CannedReply::ok(R"({"Windows": {"Tarvena 5": {"version": "9.9.9"}}})"), std::nullopt,
       {"Error parsing update check JSON document: map::at"},
       false},
      {"no Tarvena 5", CannedReply::ok(R"({"Linux": {"Tarvena 4": {"version": "9.9.9"}}})"), std::nullopt,
       {"Error parsing update check JSON document: map::at"},
       false},
      {"Linux not an object", CannedReply::ok(R"({"Linux": "Tarvena 5"})"), std::nullopt,
       {"Error parsing update check JSON document: [json.exception.type_error.303] incompatible ReferenceType for "
        "get_ref, actual type is string"},
       false},
      {"non-string member", CannedReply::ok(update_reply_with(R"("version": "9.0.0", "summary": 12)")), std::nullopt,
       {"Error parsing update check JSON document: [json.exception.type_error.302] type must be string, but is "
        "number"},
       false},
      {"stalled", CannedReply::stalled(), std::nullopt, {}},
      {"oversized", oversized, std::nullopt, {"  - HTTP error: The reply is larger than 65536 bytes"}},
      {"redirect", CannedReply::redirect("https://127.0.0.1/elsewhere"), std::nullopt,
       {"  - HTTP error: Redirect (status 302) not followed"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.name));
    // A fresh server and log for each case keep requests and lines from one reply out of the next
    // one's counts.
    LoopbackHttpServer server(test.reply);
    testing::LogCapture log;
    const auto update = check_for_update(running_version, settings_for(server));
    EXPECT_EQ(update.has_value(), test.expected.has_value());
    // The expectation above does not stop the test on a mismatch, so both sides are tested before
    // either is dereferenced.
    if (update && test.expected) {
      EXPECT_EQ(update->version, test.expected->version);
      EXPECT_EQ(update->filename, test.expected->filename);
      EXPECT_EQ(update->url, test.expected->url);
      EXPECT_EQ(update->summary, test.expected->summary);
      EXPECT_EQ(update->read_more_url, test.expected->read_more_url);
    }
    const auto errors = log.texts(LogLevel::error);
    // The text after the prefix describes how the transfer failed and is not pinned down; one
    // error with the right prefix is enough.
    if (test.name == "stalled") {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with("  - HTTP error: ")) << errors[0];
    } else {
      EXPECT_EQ(errors, test.error_lines);
    }
    // Errors must carry the function and source file of the check itself, so moving the logging
    // into a helper or another file shows up here.
    for (const auto& record : log.records()) {
      if (record.level == LogLevel::error) {
        EXPECT_EQ(record.function, "tvx::app_utilities::check_for_update");
        EXPECT_EQ(record.file, "tvx/app_utilities/src/update_checker.cpp");
      }
    }
    const auto texts = log.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back() == update_dash_line, test.ends_with_dash_line) << texts.back();
    // One request per check, whatever the reply: a failure is not retried and a redirect is not
    // followed.
    EXPECT_EQ(server.requests().size(), 1u);
    // An unreadable or missing version counts as up to date, so those cases must log this line as
    // well.
    if (!test.expected && errors.empty() && test.name != "stalled") {
      EXPECT_TRUE(log.contains(LogLevel::info, "- Running latest version"));
    }
  }
}

TEST(CheckForUpdate, LogsTheRequestAndTheUpdateFound) {
  LoopbackHttpServer server(CannedReply::ok(update_reply_with(R"("version": "5.6.4", "filename": "t.tar.gz")")));
  testing::LogCapture log;
  ASSERT_TRUE(check_for_update(running_version, settings_for(server)));
  // The whole sequence at info level, in order. Members absent from the reply still get their
  // line, with nothing after the label, so the trailing spaces matter.
  const std::vector<std::string> expected{
      "Beginning update check",
      "Beginning update check network request",
      update_dash_line,
      "Update Check Request",
      std::string(31, '.'),
      "- Sending update check request",
      "- Update is available",
      "  - Version:       5.6.4",
      "  - Installer:     t.tar.gz",
      "  - Summary:       ",
      "  - Read More URL: ",
      "  - Installer URL: ",
      update_dash_line,
  };
  EXPECT_EQ(log.texts(LogLevel::info), expected);
}

TEST(CheckForUpdate, SendsFormatVersionUserAgentAndPlatform) {
  LoopbackHttpServer server(CannedReply::ok(update_reply_with(R"("version": "5.6.3")")));
  // The fourth part is 7 here, not 0, so dropping it from the query or the user agent would show.
  // The result is ignored, as only the request matters.
  check_for_update(Version{5, 6, 3, 7}, settings_for(server));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/versions/current?format=json&version=5.6.3.7");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Tarvena/5.6.3.7");
  // The platform header must agree with get_os_name on whatever system runs the test, so no name
  // is written out here.
  EXPECT_EQ(requests[0].headers.at("x-pf"), get_os_name());
}

// Links reach the browser only when they are https on the update server's own host.
TEST(CheckForUpdate, DropsLinksThatAreNotHttpsOnTheUpdateServer) {
  // The server's host is 127.0.0.1. Another port on it is accepted, but the host must match as a
  // whole: 127.0.0.1.elsewhere.invalid begins with the right text and is still dropped. A relative
  // path is dropped too, not resolved against the endpoint.
  const struct {
    std::string_view link;
    bool kept;
  } cases[] = {
      {"https://127.0.0.1/download/t.tar.gz", true},
      {"https://127.0.0.1:8443/notes", true},
      {"http://127.0.0.1/download/t.tar.gz", false},
      {"https://elsewhere.invalid/t.tar.gz", false},
      {"https://127.0.0.1.elsewhere.invalid/t.tar.gz", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"/download/t.tar.gz", false},
  };
  for (const auto& [link, kept] : cases) {
    // The same link goes into both members, so a dropped one gives two warnings below.
    const std::string members = R"("version": "5.7.0", "url": ")" + std::string(link) + R"(", "read_more_url": ")" +
                                std::string(link) + "\"";
    LoopbackHttpServer server(CannedReply::ok(update_reply_with(members)));
    testing::LogCapture log;
    const auto update = check_for_update(running_version, settings_for(server));
    // A bad link costs only the link: the update itself is still reported.
    ASSERT_TRUE(update) << link;
    // The two members show a dropped link differently: url becomes an empty string, read_more_url
    // loses its value.
    EXPECT_EQ(update->url, kept ? link : "") << link;
    EXPECT_EQ(update->read_more_url, kept ? std::optional<std::string>(link) : std::nullopt) << link;
    EXPECT_EQ(log.texts(LogLevel::warning).size(), kept ? 0u : 2u) << link;
  }
}

TEST(CheckForUpdate, AnEmptyEndpointSendsNothing) {
  LoopbackHttpServer server(CannedReply::ok(update_reply_with(R"("version": "9.0.0")")));
  testing::LogCapture log;
  EXPECT_FALSE(check_for_update(running_version, UpdateCheckSettings{}));
  // This is the whole log, so the check must return before it logs the beginning of a request.
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Update check disabled"});
  EXPECT_TRUE(server.requests().empty());
}

TEST(CheckForUpdate, PlainHttpToAnotherHostIsRefusedWithoutConnecting) {
  testing::LogCapture log;
  UpdateCheckSettings settings;
  // Names under .invalid never resolve. The exact error text shows that the address was refused
  // for its scheme, not after a failed lookup.
  settings.endpoint = "http://updates.example.invalid/versions/current";
  EXPECT_FALSE(check_for_update(running_version, settings));
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{
                "  - HTTP error: Only https addresses are allowed (plain http only to a loopback address)"});
}

TEST(UpdateCheckSettings, EndpointComesFromTheSettingAndIsEmptyByDefault) {
  tvx::testing::TemporaryFolder folder;
  // The configuration is shared by the whole process. Loading an absent file clears the runtime
  // level, here so that the default can be seen and at the end so that the pushed address does not
  // reach other tests.
  load_config(folder / "absent.toml", ConfigLevel::Runtime, false);
  EXPECT_EQ(update_check_settings().endpoint, "");
  push_config(config_keys::update_check_url.key, "https://updates.example.invalid/versions/current",
              ConfigLevel::Runtime);
  // The settings are read anew by this call, so the pushed value shows up without any reload.
  const UpdateCheckSettings settings = update_check_settings();
  EXPECT_EQ(settings.endpoint, "https://updates.example.invalid/versions/current");
  EXPECT_EQ(settings.transport.connect_timeout, 10s);
  EXPECT_EQ(settings.transport.total_timeout, 30s);
  EXPECT_EQ(settings.transport.max_body_bytes, 64u * 1024);
  load_config(folder / "absent.toml", ConfigLevel::Runtime, false);
}

} // namespace
} // namespace tvx::app_utilities
