#pragma once

// "Import CSV": maps the columns of a CSV file (sampled from its first line)
// to the activity fields a CSV import fills, and sets the import's options:
// header line, begin line, delimiter and the unit conversion. Imports
// nothing; after "&Import" the caller reads getOptions.

#include "tvx/convert/csv/csv_import_options.hpp"

#include <boost/container/flat_map.hpp>
#include <wx/dialog.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;

namespace tvx::ui::wx {

class FieldListCtrl;

class CsvImportDlg : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(CsvImportDlg);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int tabId = 10001;
  static constexpr int scheduleId = 10002;
  static constexpr int commaId = 10003;
  static constexpr int headersId = 10004;
  static constexpr int spaceId = 10005;
  static constexpr int workdayHoursId = 10006;
  static constexpr int beginLineId = 10007;
  static constexpr int fieldListId = 10008;
  static constexpr int workdaysPerWeekId = 10009;
  static constexpr int workdaysPerYearId = 10010;
  static constexpr int firstFieldChoiceId = 20001;

  CsvImportDlg();
  CsvImportDlg(const wxString& path, wxWindow* parent, const wxString& caption = "Import CSV",
               const wxSize& size = wxSize(267, 185));

  std::array<std::int32_t, csv_target_count> getColumnMapping() const;
  std::int32_t getStartLine() const;
  std::int32_t getDelimiter() const;
  bool hasHeaders() const;
  bool scheduleAfterImport() const;
  // Everything above, as the CSV import takes it.
  CsvImportOptions getOptions() const;

  bool updateFieldList();

  void OnHeadersClick(wxCommandEvent& event);
  void OnBeginLineUpdated(wxSpinEvent& event);
  void OnWorkdaysPerWeekUpdated(wxSpinEvent& event);
  void OnWorkdaysPerYearUpdated(wxSpinEvent& event);
  void OnOkClick(wxCommandEvent& event);
  void OnDelimiterSelected(wxCommandEvent& event);
  void OnFieldChoiceSelected(wxCommandEvent& event);

  FieldListCtrl* fieldList = nullptr;
  wxCheckBox* headersCheck = nullptr;
  wxSpinCtrl* beginLineSpin = nullptr;
  wxRadioButton* commaRadio = nullptr;
  wxRadioButton* tabRadio = nullptr;
  wxRadioButton* spaceRadio = nullptr;
  wxCheckBox* scheduleCheck = nullptr;
  wxSpinCtrl* workdayHoursSpin = nullptr;
  wxSpinCtrl* workdaysPerWeekSpin = nullptr;
  wxSpinCtrl* workdaysPerYearSpin = nullptr;

private:
  void Init();
  void CreateControls();
  void initAssignedTypes();

  wxString path_;
  std::size_t sampleCount_ = 0;
  std::vector<std::string> sample_;
  int rememberedBeginLine_ = 1;
  boost::container::flat_map<std::int32_t, std::int32_t> columns_;
  boost::container::flat_map<std::int32_t, std::string> labels_;
  boost::container::flat_map<unsigned, std::int32_t> rowTargets_;
  bool workdaysPerYearChanged_ = false;
};

} // namespace tvx::ui::wx
