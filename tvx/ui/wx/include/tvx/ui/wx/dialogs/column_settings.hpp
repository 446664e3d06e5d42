#pragma once

// "Column Settings": one column's data source in words, its label, its
// width and, for a variance column, what the variance is measured from.
// Filled from a copy of the column; the opener reads the result back after
// OK (editedColumn) and changes its own pending columns.

#include "tvx/core/layout/gantt_columns.hpp"

#include <wx/dialog.h>

#include <optional>

class wxChoice;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ColumnSettings : public wxDialog {
public:
  static constexpr int dialogId = 10013;
  static constexpr int widthId = 10000;
  static constexpr int varianceFromId = 10001;
  static constexpr int labelId = 10014;

  ColumnSettings(const Column& column, Project* project, const tvx::Layout& layout, wxWindow* parent,
                 const wxString& caption = "Column Settings");
  ~ColumnSettings() override;

  // The column with the label, width and variance-from of the controls;
  // everything else as given.
  Column editedColumn(const Column& column) const;

  wxStaticText* dataSourceLabel = nullptr;
  wxTextCtrl* labelText = nullptr;
  wxSpinCtrl* widthSpin = nullptr;
  wxStaticText* varianceFromLabel = nullptr;
  wxChoice* varianceFromChoice = nullptr;

private:
  void CreateControls();
  void fill(const Column& column, const tvx::Layout& layout);
};

// Shows the dialog modally for the column; the edited column after OK,
// nothing after Cancel.
std::optional<Column> run_column_settings(const Column& column, Project* project, const tvx::Layout& layout,
                                          wxWindow* parent);

} // namespace tvx::ui::wx
