#include "tvx/ui/wx/dialogs/options_window.hpp"

#include "../platform/notebook_tabs.hpp"
#include "../platform/toolkit_look.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/format_bars_ng.hpp"
#include "tvx/ui/wx/dialogs/format_columns.hpp"
#include "tvx/ui/wx/dialogs/format_critical.hpp"
#include "tvx/ui/wx/dialogs/format_date_dlg.hpp"
#include "tvx/ui/wx/dialogs/format_organization.hpp"
#include "tvx/ui/wx/dialogs/format_timescales_dlg.hpp"
#include "tvx/ui/wx/dialogs/layout_icon.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"
#include "tvx/ui/wx/dialogs/sightlines_panel.hpp"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace tvx::ui::wx {

namespace {

// Whole milliseconds since the start.
long long options_window_elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count() /
         1'000'000;
}

// Each page kind's tab text, which the timing log lines also name.
constexpr std::array<const char*, 7> page_names{"Timescale",    "Columns", "Bars",    "Sightlines",
                                                 "Organization", "Dates",   "Critical"};

} // namespace

wxIMPLEMENT_CLASS(OptionsWindow, wxDialog);

wxBEGIN_EVENT_TABLE(OptionsWindow, wxDialog)
EVT_BUTTON(wxID_OK, OptionsWindow::OnOkClick)
EVT_BUTTON(wxID_CANCEL, OptionsWindow::OnCancelClick)
wxEND_EVENT_TABLE()

OptionsWindow::OptionsWindow(OptionsWindowHost* host, wxWindow* parent, const wxString& title)
    : host_(host), rendererType_(get_config_or(config_keys::renderer_type)) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::LayoutsAndFormat);
  notebook->Layout();
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);

  auto* header = new wxBoxSizer(wxHORIZONTAL);
  column->Add(header, 0, wxEXPAND, 0);
  icon = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap);
  header->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, three);
  layoutNameLabel = new wxStaticText(this, wxID_STATIC, "<layout>");
  layoutNameLabel->SetFont(layoutNameLabel->GetFont().Scaled(1.2f));
  header->Add(layoutNameLabel, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, three);

  notebook = new wxNotebook(this, notebookId);
  column->Add(notebook, 1, wxEXPAND | wxALL, three);
  column->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, three);

  // No holder is a tab until synchronize.
  for (wxPanel*& holder : holders_) {
    holder = new wxPanel(notebook);
    holder->SetSizer(new wxBoxSizer(wxVERTICAL));
    holder->Hide();
  }
  notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &OptionsWindow::onPageChanged, this);
  notebook->Fit();
}

void OptionsWindow::createPage(int kind) {
  static_assert(page_names.size() == pageKinds);
  tvx::Project* project = host_ != nullptr ? host_->project() : nullptr;
  wxPanel* holder = holders_[static_cast<std::size_t>(kind)];
  const auto start = std::chrono::steady_clock::now();
  wxWindow* page = nullptr;
  switch (kind) {
  case Timescale:
    page = timescalePage = new FormatTimescalesDlg(project, holder, rendererType_);
    break;
  case Columns:
    page = columnsPage = new FormatColumns(project, holder, wxSize(267, 185));
    break;
  case Bars:
    page = barsPage = new FormatBarsNg(project, holder);
    break;
  case Sightlines:
    page = sightlinesPage = new SightlinesPanel(project, holder, wxSize(267, 185));
    break;
  case Organization:
    page = organizationPage = new FormatOrganization(project, holder, wxSize(267, 185));
    break;
  case Dates:
    page = datePage = new FormatDateDlg(holder, wxSize(267, 185));
    break;
  case Critical:
    page = criticalPage = new FormatCritical(project, holder, wxSize(267, 185));
    break;
  default:
    return;
  }
  holder->GetSizer()->Add(page, 1, wxEXPAND);
  TVX_LOG_INFO("Time to create Format {} window: {}ms", page_names[static_cast<std::size_t>(kind)],
               options_window_elapsed_ms(start));
}

void OptionsWindow::synchronizePage(int kind) {
  tvx::Layout& layout = *layout_;
  const auto start = std::chrono::steady_clock::now();
  switch (kind) {
  case Timescale:
    timescalePage->synchronize(layout);
    break;
  case Columns:
    columnsPage->synchronize(dynamic_cast<GanttLayout*>(&layout));
    break;
  case Bars:
    barsPage->synchronize(layout);
    break;
  case Sightlines:
    sightlinesPage->synchronize(layout);
    break;
  case Organization:
    organizationPage->synchronize(layout);
    break;
  case Dates:
    datePage->synchronize(layout);
    break;
  case Critical:
    criticalPage->synchronize(layout);
    break;
  default:
    return;
  }
  TVX_LOG_INFO("Time to synchronize Format {} window: {}ms", page_names[static_cast<std::size_t>(kind)],
               options_window_elapsed_ms(start));
}

void OptionsWindow::ensurePage(int kind) {
  if (kind < 0 || kind >= static_cast<int>(pageKinds) || layout_ == nullptr ||
      notebook->FindPage(holders_[static_cast<std::size_t>(kind)]) == wxNOT_FOUND) {
    return;
  }
  const auto index = static_cast<std::size_t>(kind);
  if (synchronized_[index]) {
    return;
  }
  const bool made = pageOfKind(kind) == nullptr;
  if (made) {
    createPage(kind);
  }
  synchronizePage(kind);
  synchronized_[index] = true;
  if (!made) {
    return;
  }
  // The page's minimum was fixed when it was made, before synchronizing
  // filled it (texts, lists, the preview's height): it grows to what the
  // page now holds. The dialog grows to what the page asks, within the
  // display.
  wxWindow* page = pageOfKind(kind);
  if (page != nullptr && page->GetSizer() != nullptr) {
    const wxSize held = page->GetSizer()->CalcMin();
    const wxSize fixed = page->GetMinSize();
    page->SetMinSize(wxSize(std::max(fixed.x, held.x), std::max(fixed.y, held.y)));
  }
  wxPanel* holder = holders_[index];
  holder->InvalidateBestSize();
  notebook->InvalidateBestSize();
  fitNotebookWidth();
  holder->Layout();
  const wxRect before = GetRect();
  const wxSize fitted = GetSizer()->ComputeFittingWindowSize(this);
  if (fitted.GetWidth() > before.GetWidth() || fitted.GetHeight() > before.GetHeight()) {
    const wxSize grown(std::max(before.GetWidth(), fitted.GetWidth()), std::max(before.GetHeight(), fitted.GetHeight()));
    if (IsShown()) {
      // Grown about its middle, where it was placed, not to the right and
      // downwards; it never shrinks back, so each page seen once keeps the
      // size of the largest.
      const wxPoint middle(before.x + before.width / 2, before.y + before.height / 2);
      SetSize(wxRect(wxPoint(middle.x - grown.x / 2, middle.y - grown.y / 2), grown));
    } else {
      SetSize(grown);
    }
    fit_to_display(*this);
  }
  Layout();
}

void OptionsWindow::fitNotebookWidth() {
  // Wide enough for the whole tab row, whichever page is in front (GTK
  // would scroll the tabs of a narrow one), and for the pages made so far.
  notebook->SetMinSize(wxDefaultSize);
  notebook->InvalidateBestSize();
  notebook->SetMinSize(wxSize(std::max(notebook->GetBestSize().x, tabRowWidth_), -1));
}

int OptionsWindow::kindAtTab(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= notebook->GetPageCount()) {
    return -1;
  }
  const wxWindow* page = notebook->GetPage(static_cast<std::size_t>(index));
  for (std::size_t kind = 0; kind < pageKinds; ++kind) {
    if (holders_[kind] == page) {
      return static_cast<int>(kind);
    }
  }
  return -1;
}

void OptionsWindow::onPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  if (!addingTabs_ && event.GetEventObject() == notebook) {
    ensurePage(kindAtTab(event.GetSelection()));
  }
}

bool OptionsWindow::Show(bool show) {
  if (show) {
    ensurePage(kindAtTab(notebook->GetSelection()));
    // Centred when made, at the size of no page: the page made just now
    // grew it to the right and downwards, off the parent's middle.
    if (!placed_ && !IsShown()) {
      placed_ = true;
      CentreOnParent(wxBOTH);
      fit_to_display(*this);
    }
  }
  return wxDialog::Show(show);
}

bool OptionsWindow::synchronize() {
  tvx::Layout* layout = host_ != nullptr ? host_->activeLayout() : nullptr;
  if (layout == nullptr) {
    return false;
  }
  const bool hasTimescaling = get_timescaling(*layout) != nullptr;
  const bool hasCodeOptions = get_code_options(layout) != nullptr;
  const bool gantt = dynamic_cast<GanttLayout*>(layout) != nullptr;

  const wxString name = wxString::FromUTF8(layout->getName());
  SetTitle(wxString::Format("Format %s Layout", name));
  const wxSize iconSize = FromDIP(wxSize(32, 32));
  icon->SetMinSize(iconSize);
  icon->SetSize(iconSize);
  icon->SetBitmap(BitmapManager::getSvgBitmapBundle(layout_icon_name(layout), wxSize(32, 32)));
  layoutNameLabel->SetLabel(name);

  // What the pages hold is of the layout synchronized before: each page
  // reads this one when it is next shown, and until then has nothing to
  // write.
  layout_ = layout;
  disengagePending();
  synchronized_.fill(false);

  struct Tab {
    bool applies;
    int kind;
  };
  const Tab tabs[] = {
      {hasTimescaling, Timescale}, {gantt, Columns},          {hasTimescaling, Bars}, {hasTimescaling, Sightlines},
      {hasCodeOptions, Organization}, {true, Dates}, {true, Critical},
  };
  addingTabs_ = true;
  // Taken out and put back even when they stay the same: a page out of the
  // window gives up the keyboard focus, so that each showing starts afresh.
  while (notebook->GetPageCount() != 0) {
    notebook->RemovePage(0);
  }
  std::array<bool, pageKinds> tabbed{};
  for (const Tab& tab : tabs) {
    wxPanel* holder = holders_[static_cast<std::size_t>(tab.kind)];
    tabbed[static_cast<std::size_t>(tab.kind)] = tab.applies;
    if (!tab.applies) {
      holder->Hide();
      continue;
    }
    // GTK selects no tab whose page is hidden.
    holder->Show();
    notebook->AddPage(holder, page_names[static_cast<std::size_t>(tab.kind)], false);
  }
  addingTabs_ = false;
  // Measuring the row makes GTK measure every control of the pages made so
  // far, which count nothing in it: the row of the same tabs keeps its width
  // while the toolkit's look (theme, font) stands.
  std::optional<std::string> look = platform::toolkit_look();
  if (tabbed != tabbed_ || !look || look != tabRowLook_) {
    tabRowWidth_ = platform::notebook_tab_row_width(*notebook);
    tabbed_ = tabbed;
    tabRowLook_ = std::move(look);
  }
  fitNotebookWidth();
  SendSizeEvent();
  notebook->Fit();
  Fit();
  // The pages of a wide layout ask for more than a small screen has.
  fit_to_display(*this);
  if (IsShown()) {
    ensurePage(kindAtTab(notebook->GetSelection()));
  }
  return true;
}

wxWindow* OptionsWindow::pageOfKind(int kind) const {
  switch (kind) {
  case Timescale:
    return timescalePage;
  case Columns:
    return columnsPage;
  case Bars:
    return barsPage;
  case Sightlines:
    return sightlinesPage;
  case Organization:
    return organizationPage;
  case Dates:
    return datePage;
  case Critical:
    return criticalPage;
  default:
    return nullptr;
  }
}

void OptionsWindow::selectPage(int kind) {
  if (notebook->GetPageCount() == 0) {
    return;
  }
  const int found = kind >= 0 && kind < static_cast<int>(pageKinds)
                        ? notebook->FindPage(holders_[static_cast<std::size_t>(kind)])
                        : wxNOT_FOUND;
  const int tab = found != wxNOT_FOUND ? found : 0;
  ensurePage(kindAtTab(tab));
  notebook->SetSelection(static_cast<std::size_t>(tab));
}

FormatLayoutPending OptionsWindow::pendingValues() const {
  FormatLayoutPending values;
  if (timescalePage != nullptr && timescalePage->pending) {
    values.timescale = FormatTimescalePending{timescalePage->pending->timescaling, timescalePage->pending->tiers};
  }
  if (columnsPage != nullptr && columnsPage->pending) {
    FormatColumns* page = columnsPage;
    // Only into the layout the page was synchronized with.
    values.applyColumns = [page](GanttLayout& layout) { return page->pending->layout == &layout && page->apply(); };
  }
  if (barsPage != nullptr && barsPage->pending()) {
    values.bars = barsPage->getBars();
  }
  if (organizationPage != nullptr && organizationPage->pending) {
    FormatOrganizationPending organization;
    organization.options = organizationPage->pending->options;
    organization.labels = organizationPage->labelsCheck->GetValue();
    organization.outlines = organizationPage->outlinesCheck->GetValue();
    organization.backgrounds = organizationPage->backgroundsCheck->GetValue();
    organization.groupSummaryCells = organizationPage->groupSummaryCells();
    organization.headingsOverDiagram = organizationPage->headingsCheck->GetValue();
    values.organization = std::move(organization);
  }
  if (datePage != nullptr) {
    values.dates = datePage->pending;
  }
  if (sightlinesPage != nullptr) {
    values.sightlines = sightlinesPage->pendingValue();
  }
  if (criticalPage != nullptr && criticalPage->synchronized()) {
    FormatCritical* page = criticalPage;
    values.applyCritical = [page](tvx::Layout&) { return page->apply(); };
  }
  return values;
}

void OptionsWindow::disengagePending() {
  if (timescalePage != nullptr) {
    timescalePage->pending.reset();
  }
  if (columnsPage != nullptr) {
    columnsPage->pending.reset();
  }
  if (barsPage != nullptr) {
    barsPage->clearPending();
  }
  if (organizationPage != nullptr) {
    organizationPage->pending.reset();
  }
  if (datePage != nullptr) {
    datePage->pending.reset();
  }
  if (sightlinesPage != nullptr) {
    sightlinesPage->clearPending();
  }
  if (criticalPage != nullptr) {
    criticalPage->clearSynchronized();
  }
}

void OptionsWindow::OnOkClick(wxCommandEvent& event) {
  if (host_ != nullptr) {
    apply_format_layout_pending(*host_, pendingValues());
  }
  disengagePending();
  event.Skip();
}

void OptionsWindow::OnCancelClick(wxCommandEvent& event) { event.Skip(); }

} // namespace tvx::ui::wx
