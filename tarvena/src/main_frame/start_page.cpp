// The start page: the whole client area of the borderless main frame.

#include "tvx/app/main_recent_projects.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "start_page_style.hpp"

#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <cmath>

namespace tvx::app {
namespace {

constexpr int start_page_margin = 40;
constexpr int start_page_row_height = 40;
constexpr int start_page_button_height = 50;

int start_page_points(double points) { return static_cast<int>(std::lround(points)); }

// S: a fresh button's font size, 1.2 times.
int start_page_base_points(wxWindow* parent) {
  auto* probe = new wxButton(parent, wxID_ANY, "S");
  const int points = start_page_points(probe->GetFont().GetPointSize() * 1.2);
  probe->Destroy();
  return points;
}

void set_start_page_font(wxWindow& control, int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
  wxFont font = control.GetFont();
  font.SetPointSize(points);
  font.SetWeight(weight);
  control.SetFont(font);
}

wxButton* make_start_page_button(wxWindow* parent, int id, const wxString& label, long style, const wxColour& normal,
                                 const wxColour& hover) {
  auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, style);
  button->SetBackgroundColour(normal);
  button->SetForegroundColour(start_page_text);
  bind_start_page_hover(button, normal, hover);
  return button;
}

// The title buttons' icons, drawn in the page's text colour.
constexpr const char* start_page_minimize_icon = "window-minimize-16.svg";
constexpr const char* start_page_close_icon = "window-close-16.svg";

// The project buttons, top to bottom: the command, its icon and its label.
struct StartPageAction {
  int id;
  const char* icon;
  const char* label;
};
constexpr std::array<StartPageAction, 3> start_page_actions{{
    {wxID_NEW, "start-new-project-24.svg", "New Project"},
    {wxID_OPEN, "start-open-project-24.svg", "Open Project"},
    {cmd::MainImportProject, "start-import-project-24.svg", "Import Project"},
}};

// The full path of a project item.
class RecentProjectPath final : public wxClientData {
public:
  explicit RecentProjectPath(wxString path) : path(std::move(path)) {}
  wxString path;
};

// Whether two times fall on the same local date: the groups are the same.
bool same_local_day(std::chrono::system_clock::time_point first, std::chrono::system_clock::time_point second) {
  const std::time_t first_time = std::chrono::system_clock::to_time_t(first);
  const std::time_t second_time = std::chrono::system_clock::to_time_t(second);
  std::tm first_date{};
  std::tm second_date{};
  localtime_r(&first_time, &first_date);
  localtime_r(&second_time, &second_date);
  return first_date.tm_year == second_date.tm_year && first_date.tm_yday == second_date.tm_yday;
}

// When each file was last written; the minimum for one that cannot be read.
std::vector<std::filesystem::file_time_type> write_times(const std::vector<std::string>& paths) {
  std::vector<std::filesystem::file_time_type> times;
  times.reserve(paths.size());
  for (const std::string& path : paths) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    times.push_back(error ? std::filesystem::file_time_type::min() : written);
  }
  return times;
}

} // namespace

void bind_start_page_hover(wxWindow* control, const wxColour& normal, const wxColour& hover) {
  control->Bind(wxEVT_ENTER_WINDOW, [control, hover](wxMouseEvent& event) {
    control->SetBackgroundColour(hover);
    control->Refresh();
    event.Skip();
  });
  control->Bind(wxEVT_LEAVE_WINDOW, [control, normal](wxMouseEvent& event) {
    control->SetBackgroundColour(normal);
    control->Refresh();
    event.Skip();
  });
}

void MainTarvenaFrame::create() {
  TVX_LOG_INFO("Binding main frame event handlers");
  Bind(wxEVT_LEFT_DOWN, &MainTarvenaFrame::onLeftDown, this);
  Bind(wxEVT_LEFT_UP, &MainTarvenaFrame::onLeftUp, this);
  Bind(wxEVT_MOTION, &MainTarvenaFrame::onMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &MainTarvenaFrame::onCaptureLost, this);
  Bind(wxEVT_PAINT, &MainTarvenaFrame::onPaint, this);
  // The pop-up menu shows the settings as they are now; it is made from
  // them when it first pops up.
  mainMenuSettings_ = mainMenuSettingsNow();
  Bind(wxEVT_RIGHT_UP, &MainTarvenaFrame::onRightUp, this);

  recent_history_ = recentHistoryNow();
  recent_written_ = write_times(recent_history_);
  recent_now_ = recent_projects_now();
}

void MainTarvenaFrame::createStartPage() {
  if (start_page_built_) {
    return;
  }
  start_page_built_ = true;
  TVX_LOG_INFO("Creating main frame controls");
  SetBackgroundColour(start_page_background);
  auto* main = new wxBoxSizer(wxVERTICAL);
  createTitleRow(main);

  const int base = start_page_base_points(this);
  auto* logo = new wxBoxSizer(wxHORIZONTAL);
  main->Add(logo, 0, wxEXPAND, 0);
  auto* first = new wxStaticText(this, wxID_ANY, "tarvena");
  first->SetForegroundColour(start_page_text);
  set_start_page_font(*first, start_page_points(base * 3.0));
  logo->Add(first, 0, wxLEFT, FromDIP(start_page_margin));
  auto* second = new wxStaticText(this, wxID_ANY, "plan");
  second->SetForegroundColour(start_page_logo_accent);
  set_start_page_font(*second, start_page_points(base * 3.0), wxFONTWEIGHT_BOLD);
  logo->Add(second, 0, wxLEFT, 0);

  auto* content = new wxBoxSizer(wxHORIZONTAL);
  main->Add(content, 1, wxEXPAND | wxALL, FromDIP(start_page_margin));
  createRecentProjects(content);
  createProjectButtons(content);

  createUpdateBanner();
  main->Add(updatePanel, 0, wxALIGN_RIGHT, 0);
  SetSizer(main);
  Layout();
}

void MainTarvenaFrame::createTitleRow(wxSizer* main) {
  // The window glyphs (U+1F5D5, U+1F5D9) are in no font the desktop is sure
  // to have: the buttons draw icons of the page's text colour instead, as
  // tall as a line of the title font.
  const int base = start_page_base_points(this);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  main->Add(row, 0, wxEXPAND, 0);
  row->AddStretchSpacer(1);
  const long style = wxBORDER_NONE | wxBU_EXACTFIT | wxBU_NOTEXT;
  const auto make = [&](const char* icon, const char* tip) {
    wxButton* button = make_start_page_button(this, wxID_ANY, wxEmptyString, style, start_page_background,
                                              start_page_title_hover);
    set_start_page_font(*button, base);
    const int side = button->GetCharHeight();
    button->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(icon, button->ToDIP(wxSize(side, side))));
    button->SetToolTip(tip);
    row->Add(button, 0, 0, 0);
    return button;
  };
  minimize_button_ = make(start_page_minimize_icon, "Minimize");
  minimize_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Iconize(); });
  close_button_ = make(start_page_close_icon, "Close");
  close_button_->Bind(wxEVT_BUTTON, &MainTarvenaFrame::onCloseButton, this);
}

void MainTarvenaFrame::createRecentProjects(wxSizer* content) {
  recent_tree_ = new wxDataViewTreeCtrl(this, cmd::MainRecentProjects, wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_NONE | wxDV_NO_HEADER);
  recent_tree_->SetBackgroundColour(start_page_background);
  recent_tree_->SetForegroundColour(start_page_text);
  set_start_page_font(*recent_tree_, start_page_points(start_page_base_points(this) * 1.2));
  recent_tree_->SetRowHeight(FromDIP(start_page_row_height));
  recent_tree_->Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, [](wxDataViewEvent& event) { event.Veto(); });
  recent_tree_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &MainTarvenaFrame::onRecentActivated, this);
  content->Add(recent_tree_, 3, wxEXPAND | wxALL, FromDIP(3));
  fillRecentProjects(recent_history_, recent_now_);
}

std::vector<std::string> MainTarvenaFrame::recentHistoryNow() const {
  std::vector<std::string> history;
  if (const wxFileHistory* files = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr) {
    history.reserve(files->GetCount());
    for (size_t i = 0; i < files->GetCount(); ++i) {
      history.push_back(files->GetHistoryFile(i).utf8_string());
    }
  }
  return history;
}

void MainTarvenaFrame::refreshRecentProjects() {
  if (recent_tree_ == nullptr) {
    return;
  }
  std::vector<std::string> history = recentHistoryNow();
  const std::chrono::system_clock::time_point now = recent_projects_now();
  std::vector<std::filesystem::file_time_type> written = write_times(history);
  if (history == recent_history_ && written == recent_written_ && same_local_day(now, recent_now_)) {
    return;
  }
  recent_tree_->Freeze();
  recent_tree_->DeleteAllItems();
  fillRecentProjects(history, now);
  recent_tree_->Thaw();
  recent_history_ = std::move(history);
  recent_written_ = std::move(written);
  recent_now_ = now;
}

void MainTarvenaFrame::fillRecentProjects(const std::vector<std::string>& history,
                                          std::chrono::system_clock::time_point now) {
  const std::vector<RecentProject> projects = collect_recent_projects(history, now);

  const wxDataViewItem root = recent_tree_->AppendContainer(wxDataViewItem(), "Recent Projects");
  std::array<wxDataViewItem, recent_groups.size()> groups;
  for (std::size_t i = 0; i < recent_groups.size(); ++i) {
    const std::string_view label = recent_group_label(recent_groups[i]);
    groups[i] = recent_tree_->AppendContainer(root, wxString::FromUTF8(label.data(), label.size()));
  }
  const wxBitmapBundle& icon = ui::wx::BitmapManager::getSvgBitmapBundle("tarvena-document-icon-40.svg", wxSize(32, 32));
  std::array<int, recent_groups.size()> counts{};
  for (const RecentProject& project : projects) {
    const auto index = static_cast<std::size_t>(project.group);
    recent_tree_->AppendItem(groups[index], wxString::FromUTF8(project.label), -1,
                             new RecentProjectPath(wxString::FromUTF8(project.path)));
    const wxDataViewItem item = recent_tree_->GetNthChild(groups[index], static_cast<unsigned>(counts[index]));
    recent_tree_->SetItemIcon(item, icon);
    ++counts[index];
  }
  recent_tree_->Expand(root);
  for (std::size_t i = 0; i < recent_groups.size(); ++i) {
    if (counts[i] > 0) {
      recent_tree_->Expand(groups[i]);
    } else {
      recent_tree_->DeleteItem(groups[i]);
    }
  }
}

void MainTarvenaFrame::createProjectButtons(wxSizer* content) {
  const int points = start_page_points(start_page_base_points(this) * 1.3);
  auto* column = new wxBoxSizer(wxVERTICAL);
  content->Add(column, 1, wxEXPAND | wxALL, 0);
  // Icons rather than the glyphs U+1F4C4, U+1F4C2 and U+1F310, which the
  // desktop's fonts may lack; each as tall as a line of the button's font.
  const auto add = [&](const StartPageAction& action) {
    wxButton* button = make_start_page_button(this, action.id, action.label, wxBORDER_NONE,
                                              start_page_button_background, start_page_button_hover);
    set_start_page_font(*button, points);
    const int side = button->GetCharHeight();
    button->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(action.icon, button->ToDIP(wxSize(side, side))));
    button->SetBitmapMargins(FromDIP(wxSize(8, 0)));
    button->SetMinSize(wxSize(-1, FromDIP(start_page_button_height)));
    column->Add(button, 0, wxEXPAND | wxALL, FromDIP(2));
    return button;
  };
  new_button_ = add(start_page_actions[0]);
  open_button_ = add(start_page_actions[1]);
  import_button_ = add(start_page_actions[2]);
  // New and Open go to the document manager as its menu commands do.
  for (wxButton* button : {new_button_, open_button_}) {
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      wxCommandEvent command(wxEVT_MENU, event.GetId());
      command.SetEventObject(this);
      ProcessWindowEvent(command);
    });
  }
  import_button_->Bind(wxEVT_BUTTON, &MainTarvenaFrame::onImportProjectButton, this);
}

void MainTarvenaFrame::onRecentActivated(wxDataViewEvent& event) { openRecentProject(event.GetItem()); }

void MainTarvenaFrame::openRecentProject(const wxDataViewItem& item) {
  if (!item.IsOk() || recent_tree_ == nullptr) {
    return;
  }
  const auto* path = dynamic_cast<const RecentProjectPath*>(recent_tree_->GetItemData(item));
  if (path == nullptr) {
    return;
  }
  wxDocManager* manager = GetDocumentManager();
  if (manager == nullptr) {
    return;
  }
  if (manager->CreateDocument(path->path, wxDOC_SILENT) == nullptr) {
    TarvenaApp* app = tarvena_app();
    (app != nullptr && app->mainFrame() != nullptr ? static_cast<wxWindow*>(app->mainFrame()) : this)->Show();
  }
}

std::unique_ptr<wxMenu> MainTarvenaFrame::buildImportMenu() {
  static constexpr MenuRow import_rows[] = {
      menu_item(cmd::MainImportXer),   menu_item(cmd::MainImportP3),    menu_item(cmd::MainImportSureTrak),
      menu_item(cmd::MainImportMsProjectXml), menu_item(cmd::MainImportMpx), menu_item(cmd::MainImportExcel),
      menu_item(cmd::MainImportCsv),
  };
  auto menu = std::make_unique<wxMenu>();
  append_menu_rows(menu.get(), import_rows);
  return menu;
}

void MainTarvenaFrame::onImportProjectButton(wxCommandEvent&) {
  const std::unique_ptr<wxMenu> menu = buildImportMenu();
  PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

} // namespace tvx::app
