#pragma once

// "Add Graph Element" / "Edit Graph Element": four pages (durations,
// resources, cost accounts, custom) whose choices become graph elements.
// The dialog changes nothing; after OK the caller takes graphElements().

#include "tvx/ui/wx/dialogs/graph_element_builders.hpp"

#include <wx/dialog.h>

#include <functional>

class wxComboBox;
class wxDataViewCtrl;
class wxNotebook;
class wxOwnerDrawnComboBox;
class wxRadioBox;
class wxRadioButton;

namespace tvx::ui::wx {

class ResourcesModel;

class AddGraphElementDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int notebookId = 10002;
  static constexpr int resourcesPageId = 10003;
  static constexpr int costAccountsPageId = 10004;
  static constexpr int durationsPageId = 10005;
  static constexpr int resourceListId = 10008;
  static constexpr int resourceValueId = 10011;
  static constexpr int resourceTypeId = 10012;
  static constexpr int costValueId = 10015;
  static constexpr int combinedLaborId = 10016;
  static constexpr int durationValueId = 10019;
  static constexpr int individualResourceId = 10020;
  static constexpr int customPageId = 10021;
  static constexpr int resourceDrawId = 10024;
  static constexpr int costDrawId = 10025;
  static constexpr int customDrawId = 10026;
  static constexpr int customQuantityId = 10027;
  static constexpr int durationDrawId = 10028;
  static constexpr int customStartId = 10032;
  static constexpr int customFinishId = 10033;
  static constexpr int resourceMaximumId = 10036;
  static constexpr int customMaximumId = 10039;

  AddGraphElementDialog();
  // The storepoint and the pool must outlive the dialog; an element puts the
  // dialog in edit mode.
  AddGraphElementDialog(const Storepoint& storepoint, std::vector<MaterialSwatch>& pool, wxWindow* parent,
                        const GraphElement* element = nullptr, const wxString& title = "Add Graph Element",
                        const wxSize& size = wxSize(267, 185));
  ~AddGraphElementDialog() override;

  // New elements from the controls; each call takes new colours.
  GraphElementList graphElements();

  // The controls' state, and putting a state into them.
  GraphElementChoices choices() const;
  void showChoices(const GraphElementChoices& choices);

  const CustomGraphTags& customTags() const { return custom_; }
  ResourcesModel* resourcesModel() const { return resourcesModel_; }

  void OnCombinedLaborSelected(wxCommandEvent& event);
  void OnIndividualResourceSelected(wxCommandEvent& event);
  void OnResourceDrawSelected(wxCommandEvent& event);
  void OnCustomDrawSelected(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  // Shows an error tip pointing at the window; the program's error tip unless a test
  // puts its own in place.
  std::function<void(wxWindow& anchor, const wxString& title, const wxString& message)> errorTip;

  wxNotebook* notebook = nullptr;
  wxRadioBox* durationValue = nullptr;
  wxRadioBox* durationDraw = nullptr;
  wxRadioButton* combinedLabor = nullptr;
  wxRadioButton* individualResource = nullptr;
  wxDataViewCtrl* resourceList = nullptr;
  wxRadioBox* resourceValue = nullptr;
  wxRadioBox* resourceType = nullptr;
  wxRadioBox* resourceDraw = nullptr;
  wxRadioBox* resourceMaximum = nullptr;
  wxRadioBox* costValue = nullptr;
  wxRadioBox* costDraw = nullptr;
  wxRadioBox* customDraw = nullptr;
  // Read-only lists drawn by the toolkit's generic code: GTK's own choice
  // appends its items in quadratic time, and these lists hold ten quantities
  // and two dates per resource.
  wxOwnerDrawnComboBox* customQuantity = nullptr;
  wxOwnerDrawnComboBox* customStart = nullptr;
  wxOwnerDrawnComboBox* customFinish = nullptr;
  wxComboBox* customMaximum = nullptr;

private:
  void CreateControls();
  void populateResources();
  // Type and Unit keep the width of their texts; the Resource column takes
  // what is left of the list, so that a long name cuts itself rather than
  // push the other two out of sight.
  void fitResourceColumns();
  void populateCustomChoices();
  void loadElement();
  void updateResourceControls();
  void updateCustomMaximum();

  const Storepoint* storepoint_ = nullptr;
  std::vector<MaterialSwatch>* pool_ = nullptr;
  const GraphElement* element_ = nullptr;
  ResourcesModel* resourcesModel_ = nullptr;
  // The widths the texts of the resource list's columns need, in pixels.
  int resourceNameWidth_ = 0;
  int resourceTypeWidth_ = 0;
  int resourceUnitWidth_ = 0;
  CustomGraphTags custom_;

  wxDECLARE_DYNAMIC_CLASS(AddGraphElementDialog);
};

} // namespace tvx::ui::wx
