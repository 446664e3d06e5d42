#pragma once

// Tools > Reports: the report templates of the reports folder with their
// titles and descriptions; the selected one is previewed, printed or saved
// as an HTML file, organised by activity codes and filtered by the layout's
// applied filters when the two check boxes say so.

#include <wx/clntdata.h>
#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class wxCheckBox;
class wxDataViewListCtrl;
class wxHtmlEasyPrinting;
class wxUpdateUIEvent;

namespace tvx {
class Layout;
class Project;
class ReportTemplate;
} // namespace tvx

namespace tvx::ui::wx {

// The folder of the report templates: the setting "reports.folder" when it
// is set, else the "reports" folder of the program's resources folder
// (tvx::resources_directory).
std::filesystem::path reports_folder();

// The template files of the folder, as bare names, in the order the listing
// gives them: regular files named "*.tpl" of the folder itself, hidden files
// and links left out. A missing or unreadable folder gives none.
std::vector<std::filesystem::path> list_report_templates(const std::filesystem::path& folder);

// The file name proposed when a report is saved: the title followed by
// " Report", with path separators and control characters replaced by "-".
wxString report_save_name(std::string_view title);

// The path a report is saved to: the chosen one, with ".html" added when it
// has no extension.
std::filesystem::path report_save_path(const wxString& chosen);

// One row of the template list: the template it stands for, owned.
class ReportClientData : public wxClientData {
public:
  explicit ReportClientData(std::unique_ptr<ReportTemplate> report);
  ~ReportClientData() override;

  ReportTemplate& report() const { return *report_; }

private:
  std::unique_ptr<ReportTemplate> report_;
};

class ReportsDlg : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(ReportsDlg);
  wxDECLARE_EVENT_TABLE();

public:
  enum : wxWindowID {
    ID_REPORTSDLG = 10000,
    ID_TEMPLATE_LIST = 10001,
    ID_ORGANIZE_CHECKBOX = 10002,
    ID_PAGE_SETUP = 10003,
    ID_PREVIEW = 10004,
    ID_PRINT = 10005,
    ID_SAVE = 10006,
    ID_FILTER_CHECKBOX = 10007,
  };
  static constexpr long dialogStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

  // Asks where to save: given the dialog and the proposed file name, the
  // chosen path, empty when the user cancelled. The default is the
  // toolkit's file selector in the user's documents folder.
  using SavePathPicker = std::function<wxString(wxWindow* parent, const wxString& proposedName)>;

  // For creation by class name; Create then makes the window with an empty
  // list, as there is no project to report on.
  ReportsDlg();
  // Lists the templates of reports_folder() for the project and the layout,
  // which must outlive the dialog. The window always gets the id 10000, the
  // default position and dialogStyle.
  ReportsDlg(Project& project, tvx::Layout& layout, wxWindow* parent, wxWindowID id = ID_REPORTSDLG,
             const wxString& caption = "Reports", const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = dialogStyle);
  ~ReportsDlg() override;

  bool Create(wxWindow* parent, wxWindowID id = ID_REPORTSDLG, const wxString& caption = "Reports",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = dialogStyle);
  void CreateControls();

  // "Page @PAGENUM@ of @PAGESCNT@" centred at the foot of every page.
  void setFooter();

  void setSavePathPicker(SavePathPicker picker) { savePathPicker_ = std::move(picker); }

  const std::filesystem::path& reportsFolder() const { return reportsFolder_; }
  wxDataViewListCtrl* templateList() const { return templateList_; }
  wxCheckBox* filterCheckBox() const { return filterCheckBox_; }
  wxCheckBox* organizeCheckBox() const { return organizeCheckBox_; }
  wxHtmlEasyPrinting* printing() const { return printing_.get(); }
  // The template of the row, null for a row that does not exist.
  ReportTemplate* reportAt(int row) const;

  void onPrintClick(wxCommandEvent& event);
  void onPreviewClick(wxCommandEvent& event);
  void onSaveClick(wxCommandEvent& event);
  void onPageSetupClick(wxCommandEvent& event);
  // Print, Preview and Save are enabled only while a template is selected.
  void onUpdateReportButton(wxUpdateUIEvent& event);

private:
  void initPrinting();
  void listTemplates();
  // The selected row's template with the check boxes' flags, or null.
  ReportTemplate* selectedReport();

  std::filesystem::path reportsFolder_;
  Project* project_ = nullptr;
  tvx::Layout* layout_ = nullptr;
  std::unique_ptr<wxHtmlEasyPrinting> printing_;
  wxDataViewListCtrl* templateList_ = nullptr;
  wxCheckBox* filterCheckBox_ = nullptr;
  wxCheckBox* organizeCheckBox_ = nullptr;
  // The rows' data: the list keeps only a pointer to each.
  std::vector<std::unique_ptr<ReportClientData>> rows_;
  SavePathPicker savePathPicker_;
};

} // namespace tvx::ui::wx
