#include "tvx/ui/wx/dialogs/options_window.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/log.hpp"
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

#include <chrono>

namespace tvx::ui::wx {

namespace {

// Whole milliseconds since the start.
long long options_window_elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count() /
         1'000'000;
}

} // namespace

wxIMPLEMENT_CLASS(OptionsWindow, wxDialog);

wxBEGIN_EVENT_TABLE(OptionsWindow, wxDialog)
EVT_BUTTON(wxID_OK, OptionsWindow::OnOkClick)
EVT_BUTTON(wxID_CANCEL, OptionsWindow::OnCancelClick)
wxEND_EVENT_TABLE()

OptionsWindow::OptionsWindow(OptionsWindowHost* host, wxWindow* parent, const wxString& title) : host_(host) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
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

  tvx::Project* project = host_ != nullptr ? host_->project() : nullptr;
  auto timed = [](const char* what, auto&& create) {
    const auto start = std::chrono::steady_clock::now();
    create();
    TVX_LOG_INFO("Time to create Format {} window: {}ms", what, options_window_elapsed_ms(start));
  };
  timed("Timescale", [&] { timescalePage = new FormatTimescalesDlg(project, notebook); });
  timed("Columns", [&] { columnsPage = new FormatColumns(project, notebook, wxSize(267, 185)); });
  timed("Bars", [&] { barsPage = new FormatBarsNg(project, notebook); });
  timed("Sightlines", [&] { sightlinesPage = new SightlinesPanel(project, notebook, wxSize(267, 185)); });
  timed("Organization", [&] { organizationPage = new FormatOrganization(project, notebook, wxSize(267, 185)); });
  timed("Dates", [&] { datePage = new FormatDateDlg(notebook, wxSize(267, 185)); });
  timed("Critical", [&] { criticalPage = new FormatCritical(project, notebook, wxSize(267, 185)); });
  // No page is a tab until synchronize.
  for (wxWindow* page : {static_cast<wxWindow*>(timescalePage), static_cast<wxWindow*>(columnsPage),
                         static_cast<wxWindow*>(barsPage), static_cast<wxWindow*>(sightlinesPage),
                         static_cast<wxWindow*>(organizationPage), static_cast<wxWindow*>(datePage),
                         static_cast<wxWindow*>(criticalPage)}) {
    page->Hide();
  }
  notebook->Fit();
}

bool OptionsWindow::synchronize() {
  tvx::Layout* layout = host_ != nullptr ? host_->activeLayout() : nullptr;
  if (layout == nullptr) {
    return false;
  }
  const bool hasTimescaling = get_timescaling(*layout) != nullptr;
  const bool hasCodeOptions = get_code_options(layout) != nullptr;
  auto* gantt = dynamic_cast<GanttLayout*>(layout);

  const wxString name = wxString::FromUTF8(layout->getName());
  SetTitle(wxString::Format("Format %s Layout", name));
  const wxSize iconSize = FromDIP(wxSize(32, 32));
  icon->SetMinSize(iconSize);
  icon->SetSize(iconSize);
  icon->SetBitmap(BitmapManager::getSvgBitmapBundle(layout_icon_name(layout), wxSize(32, 32)));
  layoutNameLabel->SetLabel(name);

  while (notebook->GetPageCount() != 0) {
    notebook->RemovePage(0);
  }
  struct TabStep {
    bool applies;
    wxWindow* page;
    const char* text;
    const char* logName;
    std::function<void()> synchronizePage;
  };
  const TabStep steps[] = {
      {hasTimescaling, timescalePage, "Timescale", "Timescale", [&] { timescalePage->synchronize(*layout); }},
      {gantt != nullptr, columnsPage, "Columns", "Columns", [&] { columnsPage->synchronize(gantt); }},
      {hasTimescaling, barsPage, "Bars", "Bars", [&] { barsPage->synchronize(*layout); }},
      {hasTimescaling, sightlinesPage, "Sightlines", "Sightlines", [&] { sightlinesPage->synchronize(*layout); }},
      {hasCodeOptions, organizationPage, "Organization", "Organization",
       [&] { organizationPage->synchronize(*layout); }},
      {true, datePage, "Dates", "Dates", [&] { datePage->synchronize(*layout); }},
      {true, criticalPage, "Critical", "Critical", [&] { criticalPage->synchronize(*layout); }},
  };
  for (const TabStep& step : steps) {
    if (!step.applies) {
      step.page->Hide();
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    step.synchronizePage();
    // GTK selects no tab whose page is hidden.
    step.page->Show();
    notebook->AddPage(step.page, step.text, false);
    TVX_LOG_INFO("Time to synchronize Format {} window: {}ms", step.logName, options_window_elapsed_ms(start));
  }
  SendSizeEvent();
  notebook->Fit();
  Fit();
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
  const wxWindow* page = pageOfKind(kind);
  const int found = page != nullptr ? notebook->FindPage(page) : wxNOT_FOUND;
  notebook->SetSelection(found != wxNOT_FOUND ? static_cast<std::size_t>(found) : 0);
}

FormatLayoutPending OptionsWindow::pendingValues() const {
  FormatLayoutPending values;
  if (timescalePage->pending) {
    values.timescale = FormatTimescalePending{timescalePage->pending->timescaling, timescalePage->pending->tiers};
  }
  if (columnsPage->pending) {
    FormatColumns* page = columnsPage;
    // Only into the layout the page was synchronized with.
    values.applyColumns = [page](GanttLayout& layout) { return page->pending->layout == &layout && page->apply(); };
  }
  if (barsPage->pending()) {
    values.bars = barsPage->getBars();
  }
  if (organizationPage->pending) {
    FormatOrganizationPending organization;
    organization.options = organizationPage->pending->options;
    organization.labels = organizationPage->labelsCheck->GetValue();
    organization.outlines = organizationPage->outlinesCheck->GetValue();
    organization.backgrounds = organizationPage->backgroundsCheck->GetValue();
    organization.groupSummaryCells = organizationPage->groupSummaryCells();
    organization.headingsOverDiagram = organizationPage->headingsCheck->GetValue();
    values.organization = std::move(organization);
  }
  values.dates = datePage->pending;
  values.sightlines = sightlinesPage->pendingValue();
  if (criticalPage->synchronized()) {
    FormatCritical* page = criticalPage;
    values.applyCritical = [page](tvx::Layout&) { return page->apply(); };
  }
  return values;
}

void OptionsWindow::disengagePending() {
  timescalePage->pending.reset();
  columnsPage->pending.reset();
  barsPage->clearPending();
  organizationPage->pending.reset();
  datePage->pending.reset();
  sightlinesPage->clearPending();
  criticalPage->clearSynchronized();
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
