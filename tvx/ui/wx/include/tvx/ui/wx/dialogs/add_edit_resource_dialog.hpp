#pragma once

// "Add Resource" / "Edit Resource": one resource of a library, refused
// (OK disabled) while its name is taken or a needed field does not parse.
// It never touches the library; the caller reads resource() after OK.

#include "tvx/ui/wx/dialogs/resource_form.hpp"

#include <wx/dialog.h>

#include <memory>

class wxBoxSizer;
class wxButton;
class wxGridBagSizer;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Resource;
}

namespace tvx::ui::wx {

class AddEditResourceDialog : public wxDialog {
public:
  enum Mode { add = 0, edit = 1 };

  static constexpr int dialogId = 10006;
  static constexpr int nameId = 10007;
  static constexpr int laborId = 10008;
  static constexpr int nonLaborId = 10009;
  static constexpr int materialId = 10010;
  static constexpr int maximumId = 10011;
  static constexpr int unitLabelId = 10012;
  static constexpr int hoursPerDayId = 10013;
  static constexpr int rateId = 10014;
  static constexpr int costPerUseId = 10016;
  static constexpr int hourlyId = 10002;
  static constexpr int dailyId = 10017;
  static constexpr int costPerUnitId = 10000;

  // The names in use are read, never changed; they must outlive the dialog.
  AddEditResourceDialog(int mode, const ResourceNamesInUse& namesInUse, wxWindow* parent,
                        const wxString& title = "Resource", const wxSize& size = wxSize(267, 185));

  void setResource(const std::shared_ptr<Resource>& resource);
  // A new resource from the controls; null while they are not valid.
  std::shared_ptr<Resource> resource() const;

  // What the controls hold.
  ResourceForm form() const;
  bool isValid() const;

  wxTextCtrl* nameText = nullptr;
  wxStaticBitmap* nameTakenIcon = nullptr;
  wxStaticText* nameTakenMessage = nullptr;
  wxRadioButton* labor = nullptr;
  wxRadioButton* nonLabor = nullptr;
  wxRadioButton* material = nullptr;
  wxTextCtrl* unitLabelText = nullptr;
  wxTextCtrl* maximumText = nullptr;
  wxRadioButton* hourly = nullptr;
  wxRadioButton* daily = nullptr;
  wxStaticText* hoursPerDayLabel = nullptr;
  wxTextCtrl* hoursPerDayText = nullptr;
  wxTextCtrl* rateText = nullptr;
  wxTextCtrl* costPerUseText = nullptr;
  wxTextCtrl* costPerUnitText = nullptr;
  wxButton* okButton = nullptr;
  wxGridBagSizer* billingGrid = nullptr;
  wxBoxSizer* costPerUnitRow = nullptr;

private:
  void createControls();
  void updateOkButton();
  void updateNameTaken();
  void updateMonetaryFields();
  void enableHoursPerDay(bool enable);

  int mode_;
  const ResourceNamesInUse* namesInUse_;
  bool billingChosen_ = true;
  wxBoxSizer* nameRow_ = nullptr;
  wxStaticBoxSizer* monetary_ = nullptr;
};

} // namespace tvx::ui::wx
