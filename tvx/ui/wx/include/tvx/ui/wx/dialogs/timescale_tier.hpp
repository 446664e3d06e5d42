#pragma once

// One tier's controls on the timescale page: shown, unit, font and the
// two colours. The row keeps no tier of its own: its owner (the page)
// fills the controls, and each handler writes one field of the owner's
// pending tier of the row's index, then lets the owner refresh.

#include "tvx/core/layout/timescaling.hpp"

#include <wx/panel.h>

#include <span>
#include <variant>

class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxColourPickerEvent;
class wxStaticText;

namespace tvx::ui::wx {

class ColorButton;

// What a tier row needs of the page that holds it.
class TimescaleTierOwner {
public:
  virtual ~TimescaleTierOwner() = default;
  // The pending tier of the index; null while the page is bound to no
  // layout (the row then changes nothing).
  virtual Tier* pendingTier(int index) = 0;
  // A field of the pending tier changed: refresh every row and the preview.
  virtual void tierChanged(int index) = 0;
};

class TimescaleTier : public wxPanel {
public:
  static constexpr int shownId = 10002;
  static constexpr int foregroundId = 10003;
  static constexpr int fontId = 10004;
  static constexpr int backgroundId = 10005;
  static constexpr int displayId = 10010;

  TimescaleTier(TimescaleTierOwner* owner, int tierIndex, wxWindow* parent);
  ~TimescaleTier() override;

  int tierIndex() const { return tierIndex_; }

  // Appends the labels of the offered scales to the unit choice (once).
  void appendUnitChoices();
  // The same with the given scales.
  void appendUnitChoices(std::span<const std::variant<GregorianScale, OrdinalScale>> scales);
  // Shows the tier in the controls.
  void showTier(const Tier& tier);

  void OnShownClick(wxCommandEvent& event);
  void OnDisplaySelected(wxCommandEvent& event);
  void OnFontChanged(wxFontPickerEvent& event);
  void OnForegroundChanged(wxColourPickerEvent& event);
  void OnBackgroundChanged(wxColourPickerEvent& event);

  wxFlexGridSizer* grid = nullptr;
  wxStaticText* shownLabel = nullptr;
  wxCheckBox* shownCheck = nullptr;
  wxStaticText* displayLabel = nullptr;
  wxChoice* unitChoice = nullptr;
  wxStaticText* fontLabel = nullptr;
  wxFontPickerCtrl* fontPicker = nullptr;
  // The stored face, and the font drawn for it when it is not installed.
  wxStaticText* fontFaceText = nullptr;
  wxStaticText* foregroundLabel = nullptr;
  ColorButton* foregroundButton = nullptr;
  wxStaticText* backgroundLabel = nullptr;
  ColorButton* backgroundButton = nullptr;

private:
  void CreateControls();
  // The pending tier, or null while the owner has none.
  Tier* pending();
  void changed();

  TimescaleTierOwner* owner_;
  int tierIndex_;
};

} // namespace tvx::ui::wx
