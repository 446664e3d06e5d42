#pragma once

// The parent frame of the program: a borderless window whose whole client
// area is the start page (title buttons, logo, recent projects, the New,
// Open and Import buttons, the update banner). It is moved by dragging its
// margin; a right click there pops up the program's menu. Project windows
// are its children. When "update_check.url" is set it asks once, on a
// worker thread, whether a newer version exists, and shows the answer on the
// update banner.

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/project_imports.hpp"
#include "tvx/app_utilities/update_checker.hpp"
#include "tvx/convert/p3/p3_import_result.hpp"

#include <wx/docview.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxButton;
class wxDataViewEvent;
class wxDataViewItem;
class wxDataViewTreeCtrl;
class wxMenu;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxPanel;
class wxStaticText;

namespace tvx::app {

// The update check's timer; the frame's commands are named in the command
// table (command_id.hpp).
inline constexpr int main_frame_update_timer_id = 1;

// When the frame makes its start page: at once, or when it is first shown
// (a program started with a project need not make a page it may never show).
enum class StartPageBuild { now, when_shown };

class MainTarvenaFrame : public wxDocParentFrame {
public:
  MainTarvenaFrame(wxDocManager* manager, const wxString& title, const wxSize& size,
                   StartPageBuild build = StartPageBuild::now);
  // Waits for an update check still running: at most its time-outs.
  ~MainTarvenaFrame() override;

  // The body of the update check; it runs on a worker thread.
  using UpdateCheckTask = std::function<std::optional<app_utilities::Update>()>;
  // Runs the task on a worker thread and polls its result every second.
  // The constructor calls it once when "update_check.url" is set; tests
  // call it with a task of their own. Ignored while a check runs.
  void startUpdateCheck(UpdateCheckTask task);
  // Whether the program was started with a project, so that the start page
  // is not on screen: the application's flag unless set here (tests).
  void setStartedWithProject(bool started) { started_with_project_ = started; }

  // The update notice, for tests.
  const std::optional<app_utilities::Update>& updateResult() const { return updateCheckResult; }
  bool updateTimerRunning() const { return updateTimer.IsRunning(); }
  wxPanel* updateBanner() const { return updatePanel; }
  wxStaticText* updateBannerVersion() const { return updateVersionText; }
  wxStaticText* updateBannerSummary() const { return updateSummaryText; }
  wxHyperlinkCtrl* updateBannerReadMore() const { return updateReadMoreLink; }
  wxButton* updateBannerDownload() const { return updateDownloadButton; }

  // What of the program's menu the settings decide: the developer tools,
  // and the state of their Btrieve and renderer items.
  struct MainMenuSettings {
    bool developerTools = false;
    bool btrieveAvailable = false;
    std::string rendererType;
    std::string rasterizer;
  };
  static MainMenuSettings mainMenuSettingsNow();
  // The program's menu for those settings (as they are now unless given);
  // the caller owns it.
  static std::unique_ptr<wxMenu> buildMainMenu(const MainMenuSettings& settings);
  static std::unique_ptr<wxMenu> buildMainMenu();
  // The import formats, as the Import Project button pops them up.
  static std::unique_ptr<wxMenu> buildImportMenu();
  // The frame's pop-up menu, as the settings were when the frame was made:
  // made when first asked for (most runs never pop it up).
  wxMenu* mainMenu();
  bool mainMenuMade() const { return mainMenu_ != nullptr; }

  // Makes the start page when it is not made yet before showing the frame;
  // a frame that appears lists the recent files as they are then.
  bool Show(bool show = true) override;
  bool startPageBuilt() const { return start_page_built_; }
  // Whether the frame has drawn since it was made.
  bool painted() const { return painted_; }

  // The start page's controls, for tests.
  wxDataViewTreeCtrl* recentProjects() const { return recent_tree_; }
  wxButton* closeButton() const { return close_button_; }
  wxButton* minimizeButton() const { return minimize_button_; }
  wxButton* newProjectButton() const { return new_button_; }
  wxButton* openProjectButton() const { return open_button_; }
  wxButton* importProjectButton() const { return import_button_; }
  bool closing() const { return closing_; }
  // Opens the project of a recent-projects item silently; shows the frame
  // again when nothing opened. A group item does nothing.
  void openRecentProject(const wxDataViewItem& item);

  void onHelpContents(wxCommandEvent& event);
  void onHelpCheckForUpdates(wxCommandEvent& event);
  void onHelpChangelog(wxCommandEvent& event);
  void onHelpShowAutoSaves(wxCommandEvent& event);
  void onHelpShowSamples(wxCommandEvent& event);
  void onHelpContactSupport(wxCommandEvent& event);
  void onHelpSendFeedback(wxCommandEvent& event);
  void onHelpWebsite(wxCommandEvent& event);
  void onHelpAdditionalLicenses(wxCommandEvent& event);
  void onHelpAbout(wxCommandEvent& event);
  void OnHelpRestoreApplicationDefaults(wxCommandEvent& event);
  void importP3(wxCommandEvent& event);
  void importSureTrak(wxCommandEvent& event);
  // Hides the frame while the import runs; shows it again when nothing opened.
  void runP3Import(P3FormatBranding branding);
  // One import of the table of import formats (the Import menu here and
  // in a project frame's Tools menu, and a file named on the command line):
  // hides the frame while it runs and shows it again when it opened nothing
  // and no project is open. `chosen` is the file when it is known, else the
  // open dialog asks. True when a document was opened.
  bool importFile(ImportKind kind, const std::optional<std::filesystem::path>& chosen = std::nullopt);
  // What the imports ask of the user and how they open their documents:
  // the toolkit's dialogs, which tests replace member by member.
  ImportPrompts& importPrompts() { return import_prompts_; }
  void onImportFile(wxCommandEvent& event);
  void onDevtoolsHltAccessViolation(wxCommandEvent& event);
  void onDevtoolsHltExceedArrayBounds(wxCommandEvent& event);
  void onDevtoolsHltStackOverflow(wxCommandEvent& event);
  void onDevtoolsHltDivideByZero(wxCommandEvent& event);
  void onDevtoolsHltThrowStdException(wxCommandEvent& event);
  void onDevtoolsHltThrowExceptionWithLocation(wxCommandEvent& event);
  void onDevtoolsHltThrowUnknownException(wxCommandEvent& event);
  void onDevtoolsHltThrowHandledStdException(wxCommandEvent& event);
  void onDevtoolsHltLoggerError(wxCommandEvent& event);
  void onDevtoolsShowLog(wxCommandEvent& event);
  void onDevtoolsStartLocalConversionServer(wxCommandEvent& event);
  void onDevtoolsBtrieveAvailable(wxCommandEvent& event);
  void onDevtoolsDecompressProject(wxCommandEvent& event);
  void onDevtoolsXerToSqlite(wxCommandEvent& event);
  void onDevtoolsMassExportToXer(wxCommandEvent& event);
  void onRendererLegacy(wxCommandEvent& event);
  void onRendererImmediateCairo(wxCommandEvent& event);
  void onRendererImmediateNanoVG(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void onMouseLeave(wxMouseEvent& event);
  void checkUpdateCheckStatus(wxTimerEvent& event);
  void onUpdateDownload(wxCommandEvent& event);

private:
  // The start page (start_page.cpp).
  void create();
  void createStartPage();
  void createTitleRow(wxSizer* main);
  void createRecentProjects(wxSizer* content);
  // Fills the recent-projects tree from the history, grouped against `now`.
  void fillRecentProjects(const std::vector<std::string>& history, std::chrono::system_clock::time_point now);
  // The document manager's recent files, the most recently used first.
  std::vector<std::string> recentHistoryNow() const;
  // Lists the recent files as they are now.
  void refreshRecentProjects();
  void createProjectButtons(wxSizer* content);
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void onCloseButton(wxCommandEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onRightUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
  void onRecentActivated(wxDataViewEvent& event);
  void onImportProjectButton(wxCommandEvent& event);
  // The update notice (update_notice.cpp).
  void createUpdateBanner();
  void startConfiguredUpdateCheck();
  void showUpdateOnBanner(const app_utilities::Update& update);
  void showUpdateDialog(const app_utilities::Update& update);
  void closeForUpdate();
  bool startedWithProject() const;
  void onUpdateReadMore(wxHyperlinkEvent& event);

  wxPoint lastMousePosition{-1, -1};
  MainMenuSettings mainMenuSettings_;
  std::unique_ptr<wxMenu> mainMenu_;
  wxDataViewTreeCtrl* recent_tree_ = nullptr;
  wxButton* close_button_ = nullptr;
  wxButton* minimize_button_ = nullptr;
  wxButton* new_button_ = nullptr;
  wxButton* open_button_ = nullptr;
  wxButton* import_button_ = nullptr;
  bool closing_ = false;
  bool painted_ = false;
  bool start_page_built_ = false;
  // The recent files and the time they are grouped by, as they were when
  // the frame was made or last appeared.
  std::vector<std::string> recent_history_;
  // When those files were written then: the page is filled again only when
  // the history, a write time or the day changed.
  std::vector<std::filesystem::file_time_type> recent_written_;
  std::chrono::system_clock::time_point recent_now_;

  std::future<std::optional<app_utilities::Update>> updateCheckFuture;
  std::optional<app_utilities::Update> updateCheckResult;
  wxTimer updateTimer;
  wxPanel* updatePanel = nullptr;
  wxStaticText* updateVersionText = nullptr;
  wxStaticText* updateSummaryText = nullptr;
  wxHyperlinkCtrl* updateReadMoreLink = nullptr;
  wxButton* updateDownloadButton = nullptr;
  std::optional<bool> started_with_project_;
  ImportPrompts import_prompts_;

  wxDECLARE_EVENT_TABLE();
};

// Whether TVX_EXIT_AFTER_FIRST_PAINT=1 asks the main frame to close after
// its first paint (start-up tests and benchmarks).
bool exit_after_first_paint();

} // namespace tvx::app
