#pragma once

// "Timescaled Graph Builder": the name, elements and display settings of one
// graph, edited in place on a working graph that the caller owns (a new
// graph, or a copy of the project's with the same UUID). The dialog never
// changes the project; its caller puts the graph there after OK. New and
// edited elements come from the element dialog, which draws their colours
// from this dialog's pool, so one run of the builder gives distinct colours.

#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/layout/graph_element.hpp"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxRadioButton;
class wxTextCtrl;

namespace tvx {
class Graph;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class ColorButton;
class GraphModel;

// The element dialog as the builder opens it ("Add Graph Element", 267 x 185,
// over the builder): the storepoint, the colour pool and the element to edit
// (null to add). The elements built after OK, in order; nothing for any
// other end.
using AddGraphElementDialogFunction = std::function<std::optional<std::vector<std::unique_ptr<GraphElement>>>(
    wxWindow* parent, const Storepoint* storepoint, std::vector<MaterialSwatch>& colorPool,
    const TimescaledGraphElement* editing)>;

// The program's element dialog (logged and cancelled without a storepoint).
AddGraphElementDialogFunction default_add_graph_element_dialog();

class TimescaledGraphBuilderDialog : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(TimescaledGraphBuilderDialog);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int nameId = 10001;
  static constexpr int addId = 10002;
  static constexpr int sightlinesId = 10003;
  static constexpr int nonWorkingDaysId = 10004;
  static constexpr int editId = 10005;
  static constexpr int renameId = 10006;
  static constexpr int elementListId = 10007;
  static constexpr int histogramPeriodId = 10009;
  static constexpr int stackedId = 10014;
  static constexpr int sideBySideId = 10018;
  static constexpr int combinedCurveId = 10022;
  static constexpr int removeId = 10023;
  static constexpr int curvePeriodId = 10029;
  static constexpr int moveUpId = 10030;
  static constexpr int moveDownId = 10031;
  static constexpr int combinedAndIndividualId = 10034;
  static constexpr int individualCurvesId = 10035;
  static constexpr int combinedColorId = 10037;

  TimescaledGraphBuilderDialog();
  TimescaledGraphBuilderDialog(const Project* project, const Storepoint* storepoint, Graph* graph, wxWindow* parent,
                               const wxString& caption = "Timescaled Graph Builder",
                               const wxSize& size = wxSize(267, 185),
                               AddGraphElementDialogFunction elementDialog = default_add_graph_element_dialog());
  ~TimescaledGraphBuilderDialog() override;

  bool Create(wxWindow* parent, const wxString& caption = "Timescaled Graph Builder",
              const wxSize& size = wxSize(267, 185));

  void updateGraphName();
  void storeCurveSettings();
  void storeHistogramSettings();
  // Edit and Rename enabled with exactly one element selected; Remove, Move
  // Up and Move Down with at least one.
  void updateButtons();

  void OnGraphNameTextUpdated(wxCommandEvent& event);
  void OnAddClick(wxCommandEvent& event);
  void OnEditClick(wxCommandEvent& event);
  void OnRenameClick(wxCommandEvent& event);
  void OnRemoveClick(wxCommandEvent& event);
  void OnMoveUpClick(wxCommandEvent& event);
  void OnMoveDownClick(wxCommandEvent& event);
  void OnElementSelectionChanged(wxDataViewEvent& event);
  void OnIndividualCurvesSelected(wxCommandEvent& event);
  void OnCombinedCurveSelected(wxCommandEvent& event);
  void OnCombinedAndIndividualSelected(wxCommandEvent& event);
  void OnStackedSelected(wxCommandEvent& event);
  void OnSideBySideSelected(wxCommandEvent& event);
  void OnCombinedColorClick(wxCommandEvent& event);
  void OnCurvePeriodSelected(wxCommandEvent& event);
  void OnHistogramPeriodSelected(wxCommandEvent& event);
  void OnSightlinesClick(wxCommandEvent& event);
  void OnNonWorkingDaysClick(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  // The selected elements in list order.
  std::vector<const GraphElement*> selectedElements() const;
  const std::vector<MaterialSwatch>& colorPool() const { return colorPool_; }
  GraphModel* model() const { return model_; }

  AddGraphElementDialogFunction addGraphElementDialog;

  wxTextCtrl* nameText = nullptr;
  wxDataViewCtrl* elementList = nullptr;
  wxButton* addButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* renameButton = nullptr;
  wxButton* removeButton = nullptr;
  wxButton* moveUpButton = nullptr;
  wxButton* moveDownButton = nullptr;
  wxRadioButton* individualCurvesRadio = nullptr;
  wxRadioButton* combinedCurveRadio = nullptr;
  wxRadioButton* combinedAndIndividualRadio = nullptr;
  ColorButton* combinedColorButton = nullptr;
  wxChoice* curvePeriodChoice = nullptr;
  wxRadioButton* stackedRadio = nullptr;
  wxRadioButton* sideBySideRadio = nullptr;
  wxChoice* histogramPeriodChoice = nullptr;
  wxCheckBox* sightlinesCheck = nullptr;
  wxCheckBox* nonWorkingDaysCheck = nullptr;
  wxButton* okButton = nullptr;

private:
  void Init();
  void CreateControls();
  void setupElementList();
  void selectElements(const std::vector<const GraphElement*>& elements);
  void moveSelected(bool up);

  const Project* project_ = nullptr;
  const Storepoint* storepoint_ = nullptr;
  Graph* graph_ = nullptr;
  std::vector<MaterialSwatch> colorPool_;
  GraphModel* model_ = nullptr;
};

} // namespace tvx::ui::wx
