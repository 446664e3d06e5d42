/*
 * Offers the report templates of one folder in a list and prints, previews or saves the expansion
 * of the selected one. Construction sets up the printing object and the folder first, then creates
 * the window and its controls, and fills the list last. Each list row carries a raw pointer to an
 * entry of rows_, which owns the template. The click handlers follow that pointer from the
 * selected row, copy the check box states into the template and only then expand it. Printing and
 * previewing share one printing object, so page settings made in the dialog apply to both.
 */
#include "tvx/ui/wx/dialogs/reports_dlg.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/resources_directory.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/idle_updates.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/html/htmprint.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stdpaths.h>

#include <ostream>
#include <system_error>

namespace tvx::ui::wx {

namespace {

// The folder as the toolkit's text (the printing object's base folder).
wxString reports_folder_text(const std::filesystem::path& folder) {
  // The path's native bytes are decoded with the toolkit's file name conversion, the reverse of
  // reports_path_from_text.
  return wxString(folder.c_str(), *wxConvFileName);
}

// A path the toolkit gave as text, as the file system's bytes.
std::filesystem::path reports_path_from_text(const wxString& text) {
  // The file name conversion yields a null buffer for text it cannot encode; the UTF-8 bytes are
  // used then, so a path still results.
  const wxScopedCharBuffer bytes = text.fn_str();
  if (bytes.data() != nullptr) {
    return std::filesystem::path(std::string(bytes.data(), bytes.length()));
  }
  return std::filesystem::path(std::string(text.utf8_str()));
}

// The default for savePathPicker_, which onSaveClick calls. A cancelled selector gives an empty
// string, and the overwrite question is asked here, before any writing starts.
wxString pick_report_save_path(wxWindow* parent, const wxString& proposedName) {
  return wxFileSelector("Select location to save report to...", wxStandardPaths::Get().GetDocumentsDir(),
                        proposedName, "html", "Web Pages (*.html)|*.html", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        parent);
}

} // namespace

// A non-empty setting wins and is used as it stands, without a check that the folder exists;
// otherwise the folder "reports" among the program's resources is taken.
std::filesystem::path reports_folder() {
  const std::string configured(get_config_or(config_keys::reports_folder));
  if (!configured.empty()) {
    return std::filesystem::path(configured);
  }
  return resources_directory() / "reports";
}

// Returns bare file names, not full paths, so the folder has to be passed along with them later.
// They come in the order of the directory iteration.
std::vector<std::filesystem::path> list_report_templates(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  // The error_code forms keep the file system from throwing here. An error while opening or
  // advancing ends the loop, and the names gathered so far are still returned.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::filesystem::path name = entry->path().filename();
    const std::string& text = name.native();
    // Hidden files are skipped, and the extension is compared with its case: "cost.tpl" is taken,
    // "cost.TPL" and ".tpl" are not.
    if (text.empty() || text.front() == '.' || name.extension() != ".tpl") {
      continue;
    }
    // Links are left out too: a template is a file of this folder.
    std::error_code statusError;
    // A separate error code is used so that one entry whose status cannot be read is merely
    // skipped; writing to the loop's own code would end the listing.
    if (entry->symlink_status(statusError).type() == std::filesystem::file_type::regular) {
      names.push_back(name);
    }
  }
  // A folder that does not exist counts as one without templates and is not logged.
  if (error && error != std::errc::no_such_file_or_directory) {
    TVX_LOG_WARN("Could not list the report templates of {}: {}", folder.string(), error.message());
  }
  return names;
}

// Builds a proposed file name from a UTF-8 title. "Cost/Week" becomes "Cost-Week Report", since a
// separator left in would be read as a folder.
wxString report_save_name(std::string_view title) {
  wxString name = wxString::FromUTF8(title.data(), title.size()) + " Report";
  for (auto it = name.begin(); it != name.end(); ++it) {
    // Besides both slashes this replaces the control characters 0x00 to 0x1F and 0x7F to 0x9F. The
    // space, 0x20, stays.
    const auto c = static_cast<std::uint32_t>((*it).GetValue());
    if (c == '/' || c == '\\' || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      *it = '-';
    }
  }
  return name;
}

// Adds ".html" only where the name has no extension: "costs" becomes "costs.html", while
// "costs.htm" stays.
std::filesystem::path report_save_path(const wxString& chosen) {
  std::filesystem::path path = reports_path_from_text(chosen);
  if (!path.has_extension()) {
    path += ".html";
  }
  return path;
}

ReportClientData::ReportClientData(std::unique_ptr<ReportTemplate> report) : report_(std::move(report)) {}

// Defined where ReportTemplate is a complete type, as destroying the unique_ptr to it requires.
ReportClientData::~ReportClientData() = default;

// The toolkit's run-time creation goes through the default constructor, so the class has to keep
// one.
wxIMPLEMENT_DYNAMIC_CLASS(ReportsDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ReportsDlg, wxDialog)
  EVT_BUTTON(ReportsDlg::ID_PRINT, ReportsDlg::onPrintClick)
  EVT_BUTTON(ReportsDlg::ID_PREVIEW, ReportsDlg::onPreviewClick)
  EVT_BUTTON(ReportsDlg::ID_SAVE, ReportsDlg::onSaveClick)
  EVT_BUTTON(ReportsDlg::ID_PAGE_SETUP, ReportsDlg::onPageSetupClick)
  EVT_UPDATE_UI(ReportsDlg::ID_PRINT, ReportsDlg::onUpdateReportButton)
  EVT_UPDATE_UI(ReportsDlg::ID_PREVIEW, ReportsDlg::onUpdateReportButton)
  EVT_UPDATE_UI(ReportsDlg::ID_SAVE, ReportsDlg::onUpdateReportButton)
wxEND_EVENT_TABLE()
// clang-format on

ReportsDlg::ReportsDlg() : savePathPicker_(pick_report_save_path) {
  // No window exists after this constructor: Create has to follow. Create does not fill the
  // template list either; the other constructor does that itself.
  initPrinting();
  reportsFolder_ = reports_folder();
}

// The unnamed id, position and style are ignored in favour of the dialog's fixed ones.
ReportsDlg::ReportsDlg(Project& project, tvx::Layout& layout, wxWindow* parent, wxWindowID, const wxString& caption,
                       const wxPoint&, const wxSize& size, long)
    : project_(&project), layout_(&layout), savePathPicker_(pick_report_save_path) {
  initPrinting();
  reportsFolder_ = reports_folder();
  // Create makes templateList_, so it has to come before listTemplates, which appends rows to it.
  Create(parent, ID_REPORTSDLG, caption, wxDefaultPosition, size, dialogStyle);
  listTemplates();
}

ReportsDlg::~ReportsDlg() = default;

void ReportsDlg::initPrinting() {
  printing_ = std::make_unique<wxHtmlEasyPrinting>("Report Printout", this);
  wxPageSetupDialogData* pageSetup = printing_->GetPageSetupData();
  // Page margins are in millimetres.
  pageSetup->SetMarginTopLeft(wxPoint(15, 15));
  pageSetup->SetMarginBottomRight(wxPoint(15, 15));
  // The toolkit expects exactly seven sizes, one for each HTML font size from smallest to largest.
  static const int fontSizes[7] = {4, 6, 8, 10, 12, 14, 16};
  printing_->SetFonts(wxEmptyString, wxEmptyString, fontSizes);
}

bool ReportsDlg::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                        long) {
  // Command events from the controls stop at this dialog instead of travelling on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, ID_REPORTSDLG, caption, wxDefaultPosition, size, dialogStyle, "dialog")) {
    return false;
  }
  CreateControls();
  // Needs the sizer installed by CreateControls. It fits the window to its contents and makes that
  // the minimum, so centring comes after it, when the size is settled.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void ReportsDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  top->Add(upper, 1, wxEXPAND | wxALL, 5);

  templateList_ = new wxDataViewListCtrl(this, ID_TEMPLATE_LIST, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE);
  templateList_->SetMinSize(ConvertDialogToPixels(wxSize(375, 150)));
  templateList_->AppendTextColumn("Report", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                                  wxDATAVIEW_COL_RESIZABLE);
  templateList_->AppendTextColumn("Description", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                                  wxDATAVIEW_COL_RESIZABLE);
  upper->Add(templateList_, 1, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  upper->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
  buttons->Add(new wxButton(this, ID_PRINT, "Print"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  buttons->Add(new wxButton(this, ID_PREVIEW, "Preview"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  buttons->Add(new wxButton(this, ID_SAVE, "Save to File"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  // FindWindow finds the buttons only once they exist, so this loop has to stay below their
  // creation. The update events lead to onUpdateReportButton.
  for (const int id : {ID_PRINT, ID_PREVIEW, ID_SAVE}) {
    ask_for_idle_updates(*FindWindow(id));
  }
  buttons->AddStretchSpacer(1);
  buttons->Add(new wxButton(this, ID_PAGE_SETUP, "Page &Setup"), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  // Help and F1 open the reports' page of the help book.
  auto* help = new wxButton(this, wxID_HELP, "&Help");
  bind_help_topic(*this, HelpTopic::Reports);
  buttons->Add(help, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

  filterCheckBox_ = new wxCheckBox(this, ID_FILTER_CHECKBOX, "Filter report by currently applied filters");
  top->Add(filterCheckBox_, 0, wxLEFT | wxRIGHT, 10);
  organizeCheckBox_ = new wxCheckBox(this, ID_ORGANIZE_CHECKBOX, "Organize by Activity Codes (if applicable)");
  top->AddSpacer(4);
  top->Add(organizeCheckBox_, 0, wxLEFT | wxRIGHT, 10);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  auto* buttonRow = new wxStdDialogButtonSizer;
  // Enter closes, as Escape does: no report is printed or saved by a key.
  auto* close = new wxButton(this, wxID_OK, "&Close");
  close->SetDefault();
  buttonRow->AddButton(close);
  // Realize arranges the buttons added so far, so it has to follow AddButton.
  buttonRow->Realize();
  top->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
}

// Without a project and a layout no template can be built, and the list stays empty.
void ReportsDlg::listTemplates() {
  if (project_ == nullptr || layout_ == nullptr) {
    return;
  }
  for (const std::filesystem::path& name : list_report_templates(reportsFolder_)) {
    auto report = std::make_unique<ReportTemplate>(reportsFolder_, name, *project_, *layout_);
    wxVector<wxVariant> cells;
    cells.push_back(wxVariant(wxString::FromUTF8(report->title())));
    cells.push_back(wxVariant(wxString::FromUTF8(report->description())));
    // The title and description are read above because this move empties report.
    rows_.push_back(std::make_unique<ReportClientData>(std::move(report)));
    // The row stores the address of the ReportClientData, not of the unique_ptr. When rows_ grows,
    // only the unique_ptrs move, so earlier rows' addresses stay valid; an entry must not be
    // dropped while its row exists.
    templateList_->AppendItem(cells, reinterpret_cast<wxUIntPtr>(rows_.back().get()));
  }
}

// Gives null for a row out of range, including the -1 that stands for no selection. The template
// stays owned by rows_.
ReportTemplate* ReportsDlg::reportAt(int row) const {
  if (row < 0 || row >= templateList_->GetItemCount()) {
    return nullptr;
  }
  auto* data = reinterpret_cast<ReportClientData*>(templateList_->GetItemData(templateList_->RowToItem(row)));
  return data != nullptr ? &data->report() : nullptr;
}

// The check boxes are read at the moment of use, so a template needs no notice when they change;
// callers must expand after this call.
ReportTemplate* ReportsDlg::selectedReport() {
  ReportTemplate* report = reportAt(templateList_->GetSelectedRow());
  if (report != nullptr) {
    report->setOrganizeByCodes(organizeCheckBox_->GetValue());
    report->setFilterByCurrentFilters(filterCheckBox_->GetValue());
  }
  return report;
}

void ReportsDlg::setFooter() {
  // The toolkit replaces the @ markers with the current page number and the page count while it
  // lays out pages.
  printing_->SetFooter("<center>Page @PAGENUM@ of @PAGESCNT@</center>", wxPAGE_ALL);
}

void ReportsDlg::onPrintClick(wxCommandEvent&) {
  if (ReportTemplate* report = selectedReport()) {
    const wxString html = wxString::FromUTF8(report->expand());
    setFooter();
    // The folder is passed as base path, so relative references in the HTML, such as images,
    // resolve beside the templates.
    printing_->PrintText(html, reports_folder_text(reportsFolder_));
  }
}

void ReportsDlg::onPreviewClick(wxCommandEvent&) {
  if (ReportTemplate* report = selectedReport()) {
    const wxString html = wxString::FromUTF8(report->expand());
    setFooter();
    printing_->PreviewText(html, reports_folder_text(reportsFolder_));
  }
}

// The choices are kept in printing_ and serve later prints and previews.
void ReportsDlg::onPageSetupClick(wxCommandEvent&) { printing_->PageSetup(); }

void ReportsDlg::onUpdateReportButton(wxUpdateUIEvent& event) {
  // Print, Preview and Save act on the chosen template: without one they
  // would do nothing.
  event.Enable(templateList_ != nullptr && templateList_->GetSelectedRow() != wxNOT_FOUND);
}


void ReportsDlg::onSaveClick(wxCommandEvent&) {
  ReportTemplate* report = selectedReport();
  if (report == nullptr) {
    return;
  }
  const wxString chosen = savePathPicker_(this, report_save_name(report->title()));
  // An empty answer means the user cancelled, which is not an error.
  if (chosen.empty()) {
    return;
  }
  // The expansion is UTF-8 already: its bytes are the file, without a
  // signature. The file replaces the target only once it is whole.
  const bool saved = write_file_atomically(report_save_path(chosen), [report](std::ostream& out) {
    // The report is expanded inside the writer, so after the target has been chosen; a cancelled
    // save costs no expansion.
    const std::string html = report->expand();
    out.write(html.data(), static_cast<std::streamsize>(html.size()));
    return true;
  });
  if (!saved) {
    wxMessageBox("There was an error saving to the file specified. Please check that you have the correct "
                 "permissions to save to the given location and that the disk is not full.",
                 "Saving Report to File", wxOK | wxICON_ERROR | wxCENTRE, this);
  }
}

} // namespace tvx::ui::wx
