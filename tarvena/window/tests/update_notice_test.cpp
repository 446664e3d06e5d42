/*
 * Drives the main frame's update check from its start to the notice, and checks the banner, the
 * update dialog, the close question, the log and the browser starts. Most tests hand
 * startUpdateCheck a callable in place of a real request, then call the timer handler by hand
 * until the frame takes the result; the last one uses a loopback server and the real timer. The
 * fixture holds the current frame and the document manager and records addresses handed to the
 * browser launcher. A test that replaces the frame must store the new one in the fixture, since
 * teardown destroys whatever is there.
 */
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/loopback_http_server.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/dialogs/update_available_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using tvx::app::MainTarvenaFrame;
using tvx::app_utilities::Update;

constexpr const char* notice_installer_url = "https://updates.example.test/tarvena-5.7.1-amd64.deb";
constexpr const char* notice_notes_url = "https://updates.example.test/notes/5.7.1";

// The file name stays the same whatever the version. An absent summary or notes address, or an
// empty url, stands for a part the banner has to hide.
Update notice_update(const char* version, std::optional<std::string> summary,
                     std::optional<std::string> read_more_url, std::string url = notice_installer_url) {
  return Update{version, "tarvena-5.7.1-amd64.deb", std::move(url), std::move(summary), std::move(read_more_url)};
}

// What the user saw when asked "Close Tarvena now?", and the answer given.
struct CloseQuestion {
  int asked = 0;
  std::size_t browserStartsBefore = 0;
};

// OnInvoked is const, so what it sees goes out through references to the test's own objects; those
// must outlive the wxTEST_DIALOG call.
class AnswerCloseQuestion : public wxExpectModalBase<wxMessageDialog, AnswerCloseQuestion> {
public:
  AnswerCloseQuestion(CloseQuestion& seen, const std::vector<wxString>& opened, int answer)
      : seen_(seen), opened_(opened), answer_(answer) {}

protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), "Close Tarvena now?");
    ++seen_.asked;
    // Counted at the moment the question appears: 1 here means the browser start came before the
    // question, which a count taken afterwards could not tell.
    seen_.browserStartsBefore = opened_.size();
    return answer_;
  }

private:
  CloseQuestion& seen_;
  const std::vector<wxString>& opened_;
  int answer_;
};

// The update dialog as the notice filled it; follows its file link or presses OK.
struct SeenUpdateDialog {
  bool shown = false;
  wxString title, fileLabel, fileUrl, summary, readMoreUrl;
  bool summaryShown = false, readMoreShown = false;
};

// Stands in for the user at the update dialog: the fields are copied while the dialog exists,
// because the test looks at them after it has gone.
class AnswerUpdateDialog : public wxExpectModalBase<tvx::ui::wx::UpdateAvailableDialog, AnswerUpdateDialog> {
public:
  AnswerUpdateDialog(SeenUpdateDialog& seen, bool follow_file_link) : seen_(seen), follow_(follow_file_link) {}

protected:
  int OnInvoked(tvx::ui::wx::UpdateAvailableDialog* dialog) const override {
    seen_.shown = true;
    seen_.title = dialog->GetTitle();
    seen_.fileLabel = dialog->fileLink->GetLabel();
    seen_.fileUrl = dialog->fileLink->GetURL();
    seen_.summary = dialog->summaryText->GetLabelText();
    seen_.summaryShown = dialog->summaryText->IsShown();
    seen_.readMoreUrl = dialog->readMoreLink->GetURL();
    seen_.readMoreShown = dialog->readMoreLink->IsShown();
    if (follow_) {
      // Fires the link's own event, so the handler behind it runs as it would after a click.
      dialog->fileLink->SendEvent();
      return wxID_CANCEL;
    }
    return wxID_OK;
  }

private:
  SeenUpdateDialog& seen_;
  bool follow_;
};

// A main frame on screen, with no update endpoint set and every browser
// start recorded.
class UpdateNoticeWindow : public ::testing::Test {
protected:
  // The launcher calls back into this fixture. The members it uses, opened and browser_starts, are
  // declared before it, so they are built first and destroyed last.
  UpdateNoticeWindow()
      : launcher([this](const wxString& address) {
          opened.push_back(address);
          return browser_starts;
        }) {}
  void SetUp() override {
    tvx::ui::wx::BitmapManager::registerEmbeddedFiles();
    manager = new wxDocManager;
    frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
    frame->setStartedWithProject(false);
    frame->Show();
    tvx::testing::yield_until_idle();
  }
  void TearDown() override {
    // Null when the test has already destroyed the frame or closed it through its own handling.
    if (frame != nullptr) {
      frame->Destroy();
    }
    // Destroy() on a top-level window only queues the deletion. The frame was built over the
    // manager, so it has to be really gone before the manager is deleted.
    tvx::testing::yield_until_idle();
    delete manager;
  }

  // One tick of the update timer.
  void tick() {
    // The timer serves just to build the event and is not started; the handler is called directly,
    // so a test need not wait for the real interval.
    wxTimer timer;
    wxTimerEvent event(timer);
    frame->checkUpdateCheckStatus(event);
  }
  // Ticks until the result is taken (at most about three seconds).
  void tickUntilRetrieved() {
    for (int i = 0; i < 300 && frame->updateTimerRunning(); ++i) {
      tick();
    }
    // A failed ASSERT returns from this helper alone, so the calling test carries on with its own
    // checks.
    ASSERT_FALSE(frame->updateTimerRunning());
  }
  void retrieve(const Update& update) {
    // The update is captured by value, so the check holds its own copy and does not depend on the
    // caller's object.
    frame->startUpdateCheck([update] { return std::optional<Update>(update); });
    tickUntilRetrieved();
  }
  // Sends the click event straight to the button, which also works while the banner is hidden; the
  // test without an update relies on that.
  void pressDownload() {
    wxButton* button = frame->updateBannerDownload();
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }

  std::vector<wxString> opened;
  bool browser_starts = true;
  tvx::ui::wx::ScopedBrowserLauncher launcher;
  wxDocManager* manager = nullptr;
  MainTarvenaFrame* frame = nullptr;
};

TEST_F(UpdateNoticeWindow, WithoutAnEndpointNothingIsAskedAndTheBannerStaysHidden) {
  tvx::testing::LogCapture capture;
  // A second frame, because the fixture's frame was built before the capture began and its
  // start-up records are not in it.
  auto* plain = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(640, 480));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Update check disabled"));
  EXPECT_FALSE(capture.contains(tvx::LogLevel::info, "Launching asynchronous update check"));
  EXPECT_FALSE(plain->updateTimerRunning());
  EXPECT_FALSE(plain->updateBanner()->IsShown());
  plain->Destroy();
  // A tick without a check: an error, and the timer stays off.
  tick();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Update checker future is not valid"));
  const std::vector<tvx::testing::LogRecord> records = capture.records();
  const auto error = std::find_if(records.begin(), records.end(),
                                  [](const tvx::testing::LogRecord& r) { return r.level == tvx::LogLevel::error; });
  ASSERT_NE(error, records.end());
  EXPECT_FALSE(error->file.empty()) << "with its source location";
  EXPECT_FALSE(frame->updateTimerRunning());
}

TEST_F(UpdateNoticeWindow, BannerShowsThreeVersionPartsTheSummaryAsWrittenAndOnlyThePartsPresent) {
  struct Case {
    Update update;
    const char* version;
    bool summary;
    bool readMore;
    bool download;
  };
  const Case cases[] = {
      {notice_update("5.7.1.4", "Faster imports & fewer crashes", std::string(notice_notes_url)), "5.7.1", true, true,
       true},
      {notice_update("6.0.0", std::nullopt, std::nullopt), "6.0.0", false, false, true},
      {notice_update("5.8", "Only a summary", std::nullopt), "0.0.0", true, false, true},
      {notice_update("5.9.2.1", std::nullopt, std::string(notice_notes_url), ""), "5.9.2", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update.version);
    // A fresh frame for each case, so that a part shown for one update cannot still be visible for
    // the next.
    frame->Destroy();
    frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
    frame->setStartedWithProject(false);
    frame->Show();
    // Opened inside the loop, so records of an earlier case cannot satisfy the checks of this one.
    tvx::testing::LogCapture capture;
    retrieve(c.update);
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Retrieved update check result"));
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Stopping update available UI timer"));
    ASSERT_TRUE(frame->updateResult().has_value());
    EXPECT_TRUE(frame->updateBanner()->IsShown());
    EXPECT_EQ(frame->updateBannerVersion()->GetLabel(), c.version);
    EXPECT_EQ(frame->updateBannerSummary()->IsShown(), c.summary);
    if (c.summary) {
      // GetLabelText() strips mnemonics, and a lone ampersand in a label counts as one. The
      // equality therefore holds just when the ampersand in the summary was escaped before it was
      // set.
      EXPECT_EQ(frame->updateBannerSummary()->GetLabelText(), wxString::FromUTF8(*c.update.summary));
    }
    EXPECT_EQ(frame->updateBannerReadMore()->IsShown(), c.readMore);
    EXPECT_EQ(frame->updateBannerReadMore()->GetLabel(), "Read more");
    if (c.readMore) {
      EXPECT_EQ(frame->updateBannerReadMore()->GetURL(), notice_notes_url);
    }
    EXPECT_EQ(frame->updateBannerDownload()->IsShown(), c.download);
  }
}

TEST_F(UpdateNoticeWindow, NothingNewLeavesTheBannerHidden) {
  tvx::testing::LogCapture capture;
  // An empty optional means the check succeeded and found nothing; a failed check is covered by
  // the next test.
  frame->startUpdateCheck([] { return std::optional<Update>(); });
  tickUntilRetrieved();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No update available"));
  EXPECT_FALSE(frame->updateResult().has_value());
  EXPECT_FALSE(frame->updateBanner()->IsShown());
  // Download does nothing without a result.
  pressDownload();
  EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateNoticeWindow, ASlowCheckIsPolledWithoutBlockingAndAThrowingOneReportsNothing) {
  std::promise<void> release;
  // A shared_future can be copied, so the lambda keeps its own handle and stays copyable itself; a
  // plain future would make it move-only.
  std::shared_future<void> released = release.get_future().share();
  frame->startUpdateCheck([released] {
    released.wait();
    return std::optional<Update>(notice_update("9.0.0", std::nullopt, std::nullopt));
  });
  tvx::testing::LogCapture capture;
  // These ticks return while the check still waits: polling never blocks on it.
  tick();
  tick();
  const std::vector<std::string> infos = capture.texts(tvx::LogLevel::info);
  // One record per tick: two calls must give exactly two, with the check still running.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Checking status of update checker future"), 2);
  EXPECT_TRUE(frame->updateTimerRunning());
  EXPECT_FALSE(frame->updateBanner()->IsShown());
  // Has to come before the ticking below, which would otherwise use up its 300 rounds on a check
  // that cannot end.
  release.set_value();
  tickUntilRetrieved();
  EXPECT_TRUE(frame->updateBanner()->IsShown());

  frame->Destroy();
  frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(640, 480));
  // The exception must not come out of the tick: it ends as a warning, and the frame is left as if
  // there were no update.
  frame->startUpdateCheck([]() -> std::optional<Update> { throw std::runtime_error("no network"); });
  tickUntilRetrieved();
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "std::exception no network during update check"));
  EXPECT_FALSE(frame->updateResult().has_value());
  EXPECT_FALSE(frame->updateBanner()->IsShown());
}

TEST_F(UpdateNoticeWindow, DestroyingTheFrameWaitsForTheCheck) {
  std::atomic<bool> finished = false;
  // Capturing a local by reference relies on the very behaviour under test, that the frame does
  // not go before its check has ended.
  frame->startUpdateCheck([&finished] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    finished = true;
    return std::optional<Update>();
  });
  tvx::testing::LogCapture capture;
  frame->Destroy();
  // Cleared so that TearDown does not destroy the frame a second time.
  frame = nullptr;
  // The queued deletion runs here, and with it the wait. The check sleeps for 200 ms, so a frame
  // that did not wait would most likely leave finished false.
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Waiting for the update check to finish"));
}

TEST_F(UpdateNoticeWindow, ReadMoreOnTheBannerOpensTheNotes) {
  retrieve(notice_update("5.7.1.4", "Notes", std::string(notice_notes_url)));
  frame->updateBannerReadMore()->SendEvent();
  EXPECT_EQ(opened, std::vector<wxString>{notice_notes_url});
}

TEST_F(UpdateNoticeWindow, DownloadOpensTheInstallerPageThenAsksBeforeClosing) {
  retrieve(notice_update("5.7.1.4", std::nullopt, std::nullopt));
  CloseQuestion question;
  // No: the program keeps running.
  wxTEST_DIALOG(pressDownload(), AnswerCloseQuestion(question, opened, wxID_NO));
  EXPECT_EQ(opened, std::vector<wxString>{notice_installer_url});
  EXPECT_EQ(question.asked, 1);
  // The count was taken when the dialog came up, so 1 proves the order: page first, question
  // second.
  EXPECT_EQ(question.browserStartsBefore, 1u) << "the page is opened before the question";
  EXPECT_FALSE(frame->closing());

  // The question comes even when the browser did not start; Yes closes.
  browser_starts = false;
  // The launcher records the address before it reports failure. The same question object is used
  // again, so its count goes from 1 to 2.
  wxTEST_DIALOG(pressDownload(), AnswerCloseQuestion(question, opened, wxID_YES));
  EXPECT_EQ(question.asked, 2);
  EXPECT_TRUE(frame->closing());
  frame = nullptr; // closed: destroyed by its own close handling
}

TEST_F(UpdateNoticeWindow, TheDialogComesOnlyWhenStartedWithAProject) {
  const Update update = notice_update("5.7.1.4", "Fixes & more", std::string(notice_notes_url));
  // Started without a project: the banner only (an unexpected dialog would fail the test).
  retrieve(update);
  EXPECT_TRUE(frame->updateBanner()->IsShown());

  // Started with a project: the dialog too; OK leaves the program running.
  frame->Destroy();
  frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
  // Set before the check starts, because taking the result is what decides between banner alone
  // and banner with dialog.
  frame->setStartedWithProject(true);
  SeenUpdateDialog seen;
  frame->startUpdateCheck([update] { return std::optional<Update>(update); });
  // The dialog comes up inside a tick, when the result is taken, so the ticking and not the start
  // of the check is wrapped here.
  wxTEST_DIALOG(tickUntilRetrieved(), AnswerUpdateDialog(seen, false));
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Update Available");
  EXPECT_EQ(seen.fileLabel, "tarvena-5.7.1-amd64.deb");
  EXPECT_EQ(seen.fileUrl, notice_installer_url);
  EXPECT_TRUE(seen.summaryShown);
  EXPECT_EQ(seen.summary, "Fixes & more");
  EXPECT_TRUE(seen.readMoreShown);
  EXPECT_EQ(seen.readMoreUrl, notice_notes_url);
  EXPECT_TRUE(frame->updateBanner()->IsShown()) << "filled on the hidden start page as well";
  EXPECT_TRUE(opened.empty());

  // Following the file link opens it, closes the dialog, then asks about closing.
  frame->Destroy();
  frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
  frame->setStartedWithProject(true);
  frame->startUpdateCheck([update] { return std::optional<Update>(update); });
  CloseQuestion question;
  // The expected dialogs are matched in the order given: the update dialog first, then the close
  // question that follows from its link.
  wxTEST_DIALOG(tickUntilRetrieved(), AnswerUpdateDialog(seen, true),
                AnswerCloseQuestion(question, opened, wxID_NO));
  // The earlier parts of this test opened nothing, so the single entry comes from the file link.
  EXPECT_EQ(opened, std::vector<wxString>{notice_installer_url});
  EXPECT_EQ(question.asked, 1);
  EXPECT_EQ(question.browserStartsBefore, 1u);
  EXPECT_FALSE(frame->closing());
}

TEST_F(UpdateNoticeWindow, StartPageWithTheBanner) {
  frame->SetSize(frame->FromDIP(wxSize(1280, 720)));
  retrieve(notice_update("5.7.1.4", "Faster imports & fewer crashes", std::string(notice_notes_url)));
  // Lets pending layout and paint events finish and then forces a repaint, so the grab does not
  // catch a half-drawn page.
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*frame);
  const std::string shot = tvx::testing::grab_window(*frame, "start_page_update_banner");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* image = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // The banner lies at the foot of the page on its right, in its own colour.
  const wxRect banner = frame->updateBanner()->GetScreenRect();
  const wxRect page(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
  EXPECT_EQ(banner.GetRight(), page.GetRight());
  EXPECT_EQ(banner.GetBottom(), page.GetBottom());
  const int height = cairo_image_surface_get_height(image);
  // Client coordinates become image rows by adding this offset. With an image 750 high and a
  // client area of 720, top is 30, and client row 600 is image row 630.
  const int top = height - frame->GetClientSize().y; // the grab holds the frame's decorations above
  // Three pixels in from the corner, to read the fill and not the edge.
  const wxPoint inside = frame->ScreenToClient(banner.GetTopLeft()) + wxPoint(3, 3);
  EXPECT_EQ(tvx::testing::pixel_rgb(image, inside.x, top + inside.y), (tvx::testing::Rgb{255, 213, 100}));
  // The dark Download button, with room around its label.
  wxButton* download = frame->updateBannerDownload();
  const wxRect button = download->GetScreenRect();
  EXPECT_GE(button.GetWidth(), download->GetTextExtent("Download").x + download->FromDIP(20));
  // Near the left edge at half height: within the room beside the label, so the pixel shows the
  // button's background and not its text.
  const wxPoint edge = frame->ScreenToClient(button.GetTopLeft()) + wxPoint(4, button.GetHeight() / 2);
  EXPECT_EQ(tvx::testing::pixel_rgb(image, edge.x, top + edge.y), (tvx::testing::Rgb{51, 51, 56}));
  cairo_surface_destroy(image);
}

// The whole way: the endpoint setting, the check on its worker thread against
// a loopback server, the real timer, the banner.
TEST_F(UpdateNoticeWindow, EndpointSettingRunsTheCheckOnceAndTheTimerShowsTheBanner) {
  // The reply is keyed by platform and then by program name. The notes address names another host
  // than the server, while the installer address is on the loopback host, so the two links should
  // fare differently.
  tvx::testing::LoopbackHttpServer server(tvx::testing::CannedReply::ok(
      R"({"Linux":{"Tarvena 5":{"version":"99.1.2.3","filename":"tarvena-99.1.2.deb",)"
      R"("url":"https://127.0.0.1/files/tarvena-99.1.2.deb","summary":"Big & new",)"
      R"("read_more_url":"https://elsewhere.test/notes"}}})"));
  // Pushed before the new frame is built, since the constructor is where the endpoint is read and
  // the check launched.
  tvx::push_config(tvx::config_keys::update_check_url.key, server.url("/versions/current"),
                   tvx::ConfigLevel::Runtime);
  tvx::testing::LogCapture capture;
  frame->Destroy();
  frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
  // Emptied as soon as the check is under way, so that frames built by later tests do not ask a
  // server that has gone.
  tvx::push_config(tvx::config_keys::update_check_url.key, std::string(), tvx::ConfigLevel::Runtime);
  frame->setStartedWithProject(false);
  frame->Show();
  EXPECT_TRUE(frame->updateTimerRunning());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No tick() here: wxYield() dispatches the real timer's events. The deadline keeps a check that
  // does not finish from hanging the loop.
  while (frame->updateTimerRunning() && std::chrono::steady_clock::now() < deadline) {
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(frame->updateTimerRunning());
  ASSERT_TRUE(frame->updateResult().has_value());
  EXPECT_EQ(frame->updateBannerVersion()->GetLabel(), "99.1.2");
  EXPECT_EQ(frame->updateBannerSummary()->GetLabelText(), "Big & new");
  EXPECT_FALSE(frame->updateBannerReadMore()->IsShown()) << "not on the update server's host";
  EXPECT_TRUE(frame->updateBannerDownload()->IsShown());
  const auto requests = server.requests();
  // Exactly one request, although the timer may have fired several times: polling must not ask
  // again.
  ASSERT_EQ(requests.size(), 1u);
  // rfind with position 0 can match at the start alone, so this is a prefix test; the version
  // value after it is left open.
  EXPECT_EQ(requests[0].target.rfind("/versions/current?format=json&version=", 0), 0u) << requests[0].target;
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Launching asynchronous update check"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Starting update available UI timer"));
}

} // namespace
