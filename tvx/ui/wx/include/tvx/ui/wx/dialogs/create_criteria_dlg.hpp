#pragma once

// "Create Criteria": one criterion, built on the Structured page from a
// field, a comparison and up to two values, or on the Freeform page from a
// boolean expression. The caller loads a criterion to edit with
// editCriteria, shows the dialog and after wxID_OK takes buildCriteria.

#include "tvx/ui/wx/dialogs/criteria_value_rules.hpp"

#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxDatePickerCtrl;
class wxGridBagSizer;
class wxNotebook;
class wxOwnerDrawnComboBox;
class wxPanel;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Criteria;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ExpressionEntry;
class ExpressionToggle;

class CreateCriteriaDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int toggleId = 10001;
  static constexpr int fieldId = 10002;
  static constexpr int comparisonId = 10003;
  static constexpr int freeformId = 10007;
  static constexpr int notebookId = 10008;

  CreateCriteriaDlg(Project* project, tvx::Layout* layout, wxWindow* parent, const wxString& caption = "Create Criteria",
                    const wxSize& size = wxSize(267, 185));
  ~CreateCriteriaDlg() override;

  void editCriteria(const Criteria& criteria);
  // True when the input has an error (then reported).
  bool criteriaErrors();
  std::unique_ptr<Criteria> buildCriteria();

  void updateRhsControls();
  void updateClosedSet(int row, const ActivityDataTag& tag);
  RhsReadResult rhsData(int row);
  void setRhsData(int row, const CriteriaValue& value);

  // The last input error shown: title, message and the control it points at.
  struct InputError {
    wxString title;
    wxString message;
    wxWindow* control = nullptr;
  };
  std::optional<InputError> lastError;
  // Shows errors as error tips; tests turn it off and read lastError.
  bool showErrorTips = true;

  // One value row: the six value controls (in the order they are read) and
  // the expression toggle.
  struct ValueRow {
    wxBoxSizer* sizer = nullptr;
    wxTextCtrl* text = nullptr;
    // A read-only combo box drawn by the toolkit's generic code: GTK's
    // native choice takes seconds to fill with thousands of code values.
    wxOwnerDrawnComboBox* choice = nullptr;
    wxDatePickerCtrl* date = nullptr;
    wxSpinCtrl* spin = nullptr;
    wxSpinCtrlDouble* realSpin = nullptr;
    ExpressionEntry* expression = nullptr;
    ExpressionToggle* toggle = nullptr;
    std::vector<ClosedSetEntry> closedSet;
    BaseUnit spanUnit = BaseUnit::Days;
    wxWindow* control(RhsControlAffinity affinity) const;
  };

  wxNotebook* notebook = nullptr;
  wxPanel* structuredPage = nullptr;
  wxGridBagSizer* grid = nullptr;
  wxChoice* fieldChoice = nullptr;
  wxChoice* comparisonChoice = nullptr;
  ValueRow rows[2];
  wxStaticText* andLabel = nullptr;
  wxButton* structuredCreate = nullptr;
  wxStaticText* expressionLabel = nullptr;
  ExpressionEntry* freeform = nullptr;
  const std::vector<CriteriaField>& fields() const { return fields_; }

private:
  void createControls();
  void buildRow(wxWindow* parent, ValueRow& row, int textId, int choiceId, int dateId, int spinId, int realId,
                int expressionId);
  void populateLhs();
  void onLhsChoice();
  void onCreateClick(wxCommandEvent& event);
  std::optional<ActivityDataTag> selectedTag() const;
  int kindOf(const ActivityDataTag& tag) const;
  RhsControlAffinity effectiveAffinity(int row, int kind) const;
  void reportError(const wxString& title, const wxString& message, wxWindow* control);
  std::optional<std::unique_ptr<Criteria>> freeformCriteria(bool report);
  void selectFieldOf(const ActivityDataTag& tag);

  Project* project_;
  tvx::Layout* layout_;
  std::vector<CriteriaField> fields_;
  // Guards updateRhsControls against the events its own changes raise.
  bool updatingRhs_ = false;
};

} // namespace tvx::ui::wx
