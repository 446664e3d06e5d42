#pragma once

// The "Critical" page of the format layout dialog: how the layout decides
// which activities are critical or near critical and how it colours them.
// It keeps no pending copy: synchronize binds it to the layout and shows the
// values, apply writes the controls back into the bound layout and its
// timescaling.

#include <wx/panel.h>

class wxCheckBox;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticText;

namespace tvx {
class Layout;
class Project;
class Timescaling;
} // namespace tvx

namespace tvx::ui::wx {

class ColorButton;

class FormatCritical : public wxPanel {
public:
  static constexpr int pageId = 10008;
  static constexpr int methodId = 10017;
  static constexpr int criticalThresholdId = 10010;
  static constexpr int nearCriticalId = 10016;
  static constexpr int nearThresholdId = 10007;
  static constexpr int criticalColorId = 10000;
  static constexpr int nearColorId = 10005;
  static constexpr int blendId = 10006;
  static constexpr int tasksId = 10001;
  static constexpr int milestonesId = 10002;
  static constexpr int barsId = 10012;
  static constexpr int outlineId = 10013;
  static constexpr int outlineIfOverriddenId = 10014;
  static constexpr int relationshipsId = 10003;

  FormatCritical(tvx::Project* project, wxWindow* parent, const wxSize& size);
  ~FormatCritical() override;

  void synchronize(tvx::Layout& layout);
  // False, nothing written, while not synchronized. Counts no revision.
  bool apply();
  void updateControls();

  bool synchronized() const { return synchronized_; }
  void clearSynchronized() { synchronized_ = false; }

  void OnCriticalityMethodSelected(wxCommandEvent& event);
  void OnNearCriticalClick(wxCommandEvent& event);
  void OnBarsClick(wxCommandEvent& event);
  void OnUseOutlineClick(wxCommandEvent& event);

  wxRadioBox* methodRadio = nullptr;
  wxSpinCtrl* criticalSpin = nullptr;
  wxStaticText* criticalUnitLabel = nullptr;
  wxStaticText* criticalFloatLabel = nullptr;
  wxCheckBox* nearCriticalCheck = nullptr;
  wxSpinCtrl* nearSpin = nullptr;
  wxStaticText* nearUnitLabel = nullptr;
  wxStaticText* nearOfLabel = nullptr;
  wxStaticText* nearFloatLabel = nullptr;
  wxStaticText* nearFewerLabel = nullptr;
  ColorButton* criticalColorButton = nullptr;
  wxStaticText* nearColorLabel = nullptr;
  ColorButton* nearColorButton = nullptr;
  wxCheckBox* blendCheck = nullptr;
  wxCheckBox* tasksCheck = nullptr;
  wxCheckBox* milestonesCheck = nullptr;
  wxCheckBox* barsCheck = nullptr;
  wxCheckBox* outlineCheck = nullptr;
  wxCheckBox* outlineIfOverriddenCheck = nullptr;
  wxCheckBox* relationshipsCheck = nullptr;

private:
  void CreateControls();

  tvx::Project* project_;
  tvx::Layout* layout_ = nullptr;
  tvx::Timescaling* timescaling_ = nullptr;
  bool synchronized_ = false;

  wxDECLARE_CLASS(FormatCritical);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
