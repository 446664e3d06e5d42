/*
 * Runs the P3 import that goes through a conversion server against an HTTP server on the loopback
 * address, and checks both sides of the exchange. A fixture writes small table files and points
 * the runtime settings at the server; the import posts the files, and the canned reply is then
 * loaded as a project or turned into an error text. The server must be running and the settings
 * pushed before the import starts. Two plain tests cover the endpoint address and the progress
 * figures without a connection.
 */
#include "tvx/app/p3/conversion_server_client.hpp"

#include "tvx/app/p3/p3_import_task.hpp"

#include "tvx/convert/p3/p3_project_location.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace {

using tvx::app::conversion_server_endpoint;
using tvx::app::conversion_transfer_progress;
using tvx::app::import_p3_format_using_server;
using tvx::app::ServerLimits;
using tvx::testing::CannedReply;
using tvx::testing::LoopbackHttpServer;

// The port argument is used only for a plain host. An address that begins with https keeps its own
// port, 8443 here although 80 is passed, and its closing slash is not doubled before the path. An
// empty address gives an empty endpoint, the sign that no server is configured.
TEST(ConversionServerEndpoint, PlainHostsGetHttpAndThePortHttpsAddressesStayAsGiven) {
  EXPECT_EQ(conversion_server_endpoint("convert.example.org", 80), "http://convert.example.org:80/p3/tarvena");
  EXPECT_EQ(conversion_server_endpoint("127.0.0.1", 8081), "http://127.0.0.1:8081/p3/tarvena");
  EXPECT_EQ(conversion_server_endpoint("https://convert.example.org:8443/", 80),
            "https://convert.example.org:8443/p3/tarvena");
  EXPECT_EQ(conversion_server_endpoint("", 80), "");
}

// NaN stands for a direction that has no figure yet. Upload and download each fill a quarter of
// the bar: half an upload is 0.5 * 0.25 = 0.125, and half a download is 0.25 + 0.5 * 0.25 = 0.375.
// A finished transfer ends at 0.5, where loading the reply takes over. Between the two, with the
// upload at 1 and the download at NaN or 0, the server is converting.
TEST(ConversionTransferProgress, TextsAndFractionsOfTheTransfer) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double up;
    double down;
    const char* text;
    double fraction;
  };
  for (const Case& c : {Case{nan, nan, "Converting", 0.0}, Case{0.5, nan, "Uploading", 0.125},
                        Case{1.0, nan, "Converting", 0.25}, Case{1.0, 0.0, "Converting", 0.25},
                        Case{1.0, 0.5, "Downloading", 0.375}, Case{1.0, 1.0, "Downloading", 0.5}}) {
    const auto [text, fraction] = conversion_transfer_progress(c.up, c.down);
    EXPECT_EQ(text, c.text) << c.up << " " << c.down;
    EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.up << " " << c.down;
  }
}

// A project folder of three tables and the server address pointed at a loopback server.
class ConversionServerImport : public ::testing::Test {
protected:
  // OTHERACT.P3 belongs to another project and must never be sent. The contents are mere filler,
  // since the loopback server answers with a prepared reply and does not read the tables.
  ConversionServerImport() {
    for (const char* name : {"APEXACT.P3", "APEXDIR.P3", "APEXREL.P3", "OTHERACT.P3"}) {
      std::ofstream(folder / name, std::ios::binary) << "table " << name;
    }
  }
  // The pushed settings outlive the fixture, so they are put back to an empty address and port 80.
  // Without this the test for a missing server would depend on which test ran before it.
  ~ConversionServerImport() override {
    tvx::push_config(tvx::config_keys::convert_server_address.key, "", tvx::ConfigLevel::Runtime);
    tvx::push_config(tvx::config_keys::convert_server_port.key, std::int64_t{80}, tvx::ConfigLevel::Runtime);
  }
  // Takes the port from the running server, so the server has to be constructed first.
  void pointAt(const LoopbackHttpServer& server) {
    tvx::push_config(tvx::config_keys::convert_server_address.key, "127.0.0.1", tvx::ConfigLevel::Runtime);
    tvx::push_config(tvx::config_keys::convert_server_port.key, std::int64_t{server.port()},
                     tvx::ConfigLevel::Runtime);
  }
  // Imports APEX with the current options and appends each progress report to reports, which is
  // not cleared between runs.
  tvx::P3ImportResult run(const ServerLimits& limits = quickLimits()) {
    return import_p3_format_using_server(
        "APEX", folder.path(), options,
        [this](double fraction, const std::string& text) { reports.emplace_back(fraction, text); }, limits);
  }
  // Short limits keep a broken connection from holding up the test run. The reply size keeps its
  // default.
  static ServerLimits quickLimits() {
    ServerLimits limits;
    limits.connect_timeout = std::chrono::seconds(2);
    limits.total_timeout = std::chrono::seconds(5);
    return limits;
  }
  // Builds a real project file in memory for the server to return. The writer hands over its
  // output in pieces, and the empty error code from the callback tells it to go on.
  static std::string projectFileBytes() {
    tvx::Project project;
    project.createStorepoint("Converted", true);
    project.setTitle("From the server");
    std::string bytes;
    const std::error_code error = tvx::write_project_file(project, false, [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return std::error_code();
    });
    EXPECT_FALSE(error);
    return bytes;
  }

  tvx::testing::TemporaryFolder folder;
  tvx::P3ImportOptions options;
  std::vector<std::pair<double, std::string>> reports;
};

// Follows one successful import from the options to the loaded title. The two option numbers must
// arrive as words in the request headers, which are looked up here by lower-case names.
TEST_F(ConversionServerImport, PostsTheTablesAndLoadsTheReply) {
  LoopbackHttpServer server(CannedReply::ok(projectFileBytes()));
  pointAt(server);
  options.defaultOrganization = 1;
  options.codeNaming = 1;
  const tvx::P3ImportResult result = run();
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(result.project->title(), "From the server");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/p3/tarvena");
  EXPECT_EQ(requests[0].headers.at("x-tarvena-p3-defaultorganization"), "WBS");
  EXPECT_EQ(requests[0].headers.at("x-tarvena-p3-codenaming"), "DescriptionsWhenAvailable");
  const std::string& agent = requests[0].headers.at("user-agent");
  EXPECT_TRUE(agent.starts_with("Tarvena/")) << agent;
  EXPECT_NE(agent.find(") Tarvena5/"), std::string::npos) << agent;
  // Expects the Linux form of the platform text, so it holds only where the tests run on Linux.
  // The next check makes sure that no blank is left before the closing bracket.
  EXPECT_NE(agent.find("(PC; Linux "), std::string::npos) << agent;
  EXPECT_EQ(agent.find(" )"), std::string::npos) << agent;
  const std::string& body = requests[0].body;
  const auto files = tvx::p3_project_files(folder.path(), "APEX");
  ASSERT_EQ(files.size(), 3u);
  std::size_t previous = 0;
  // The parts are numbered from 1 in the order p3_project_files gives, and each must stand further
  // on in the body than the one before.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = std::filesystem::path(files[i]).filename().string();
    const auto at = body.find("name=\"file" + std::to_string(i + 1) + "\"; filename=\"" + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, previous);
    previous = at;
  }
  EXPECT_EQ(body.find("OTHERACT"), std::string::npos);
  EXPECT_NE(body.find("Content-Type: application/octet-stream"), std::string::npos);
  ASSERT_FALSE(reports.empty());
  // 0.5 is the fraction at which the transfer ends, so the bar does not jump back when loading
  // begins.
  EXPECT_NE(std::find(reports.begin(), reports.end(), std::pair<double, std::string>(0.5, "Loading project from server response...")),
            reports.end());
  for (const auto& [fraction, text] : reports) {
    EXPECT_GE(fraction, 0.0);
    EXPECT_LE(fraction, 1.0);
  }
}

// With untouched options both headers are still sent, carrying the default words.
TEST_F(ConversionServerImport, DefaultOptionsSendActivityCodesAndShortCodes) {
  LoopbackHttpServer server(CannedReply::ok(projectFileBytes()));
  pointAt(server);
  ASSERT_TRUE(run().ok());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].headers.at("x-tarvena-p3-defaultorganization"), "ActivityCodes");
  EXPECT_EQ(requests[0].headers.at("x-tarvena-p3-codenaming"), "ShortCodes");
}

TEST_F(ConversionServerImport, EveryFailureIsAnUnexpectedResultWithItsText) {
  struct Case {
    CannedReply reply;
    std::size_t maxReply;
    std::string prefix;
  };
  // 8192 bytes against a limit of 1024. No Content-Length is sent, so the limit has to take effect
  // while the body is being read and cannot rest on an announced size.
  CannedReply oversized = CannedReply::ok(std::string(8192, 'x'));
  oversized.send_content_length = false;
  const std::vector<Case> cases{
      {CannedReply::status_only(500, "Internal Server Error"), 0,
       "HTTP status not OK: 500 HTTP/1.1 500 Internal Server Error"},
      {CannedReply::redirect("http://127.0.0.1:1/elsewhere"), 0, "HTTP error: Redirect"},
      {oversized, 1024, "HTTP error: The reply is larger than 1024 bytes"},
      {CannedReply::ok("not a project file"), 0, "Runtime Error: "},
  };
  for (const Case& c : cases) {
    LoopbackHttpServer server(c.reply);
    pointAt(server);
    ServerLimits limits = quickLimits();
    // Zero means that the case keeps the default limit.
    if (c.maxReply != 0) {
      limits.max_reply_bytes = c.maxReply;
    }
    const tvx::P3ImportResult result = run(limits);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, tvx::P3ImportError::Unexpected);
    EXPECT_TRUE(result.message.starts_with(c.prefix)) << result.message;
    // Exactly one request shows that a failure is not tried again.
    EXPECT_EQ(server.requests().size(), 1u) << c.prefix;
  }
}

// The server accepts the request but does not answer. The total limit is cut to 600 milliseconds,
// so the test waits for that and not for the usual five seconds.
TEST_F(ConversionServerImport, ASilentServerTimesOut) {
  LoopbackHttpServer server(CannedReply::stalled());
  pointAt(server);
  ServerLimits limits = quickLimits();
  limits.total_timeout = std::chrono::milliseconds(600);
  const tvx::P3ImportResult result = run(limits);
  EXPECT_EQ(result.error, tvx::P3ImportError::Unexpected);
  EXPECT_TRUE(result.message.starts_with("HTTP error: ")) << result.message;
}

TEST_F(ConversionServerImport, ARefusedConnectionIsATransportError) {
  std::uint16_t port = 0;
  {
    LoopbackHttpServer server(CannedReply::ok("{}"));
    port = server.port();
  }
  tvx::push_config(tvx::config_keys::convert_server_address.key, "127.0.0.1", tvx::ConfigLevel::Runtime);
  tvx::push_config(tvx::config_keys::convert_server_port.key, std::int64_t{port}, tvx::ConfigLevel::Runtime);
  tvx::testing::LogCapture capture;
  const tvx::P3ImportResult result = run();
  EXPECT_EQ(result.error, tvx::P3ImportError::Unexpected);
  EXPECT_TRUE(result.message.starts_with("HTTP error: ")) << result.message;
  EXPECT_FALSE(capture.texts(tvx::LogLevel::error).empty());
}

// The message in the result is the bare reason; p3_import_error_text puts the general sentence in
// front for display.
TEST_F(ConversionServerImport, NoConfiguredServerSendsNothing) {
  const tvx::P3ImportResult result = run();
  EXPECT_EQ(result.error, tvx::P3ImportError::Unexpected);
  EXPECT_EQ(result.message, "No conversion server configured");
  EXPECT_EQ(tvx::p3_import_error_text(result), "An unexpected error occurred: No conversion server configured");
}

// The file name comes from the title in the APEXDIR.P3 header, not from the title of the returned
// project, "From the server". The title field is 24 bytes at offset 3188, padded with blanks. The
// name loses the colon and the padding, and the bulk save adds the number, giving "APEX - Plant
// upgrade (1).tqd".
TEST_F(ConversionServerImport, ABulkImportThroughTheServerSavesTheReplyUnderTheProjectsTitle) {
  std::string header(4096, '\0');
  header.replace(3188, 24, "Plant: upgrade          ");
  std::ofstream(folder / "APEXDIR.P3", std::ios::binary) << header;
  LoopbackHttpServer server(CannedReply::ok(projectFileBytes()));
  pointAt(server);
  tvx::testing::TemporaryFolder output;
  tvx::app::P3ImportChoices choices;
  choices.projects = {"APEX"};
  choices.projectFolder = folder.path();
  choices.bulk = true;
  choices.outputFolder = output.path();
  std::vector<std::string> rows;
  tvx::app::P3ImportReporter reporter;
  reporter.succeeded = [&rows](const std::string& project) { rows.push_back("succeeded " + project); };
  reporter.failed = [&rows](const std::string& project, const std::string& text) { rows.push_back(project + ": " + text); };
  reporter.finished = [&rows] { rows.push_back("finished"); };
  // Uses the real importers. The progress callback is left empty, and the list of outcomes is
  // empty because a bulk import saves its projects instead of returning them.
  EXPECT_TRUE(tvx::app::run_p3_import_task(choices, reporter, tvx::app::default_p3_importers()).empty());
  EXPECT_EQ(rows, (std::vector<std::string>{"succeeded APEX", "finished"}));
  EXPECT_TRUE(std::filesystem::exists(output / "APEX - Plant upgrade (1).tqd"));
}

} // namespace
