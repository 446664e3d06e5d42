#pragma once

// The compact fill chooser of the format dialogs: a pattern combo (solid or
// one of 53 hatch styles, each item previewed through the render scene and
// cairo), a background colour button and opacity slider, and a foreground
// colour button and opacity slider. The picker keeps no fill of its own:
// fill() reads it from the controls. Every user change queues a
// FillPickEvent on the picker, which travels up to the dialog.

#include "tvx/core/layout/brush.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <functional>
#include <optional>

#include <wx/control.h>
#include <wx/odcombo.h>

class wxSlider;

namespace tvx::ui::wx {

class ColorButton;
class FillPicker;

class FillPickEvent : public wxCommandEvent {
public:
  FillPickEvent(wxEventType type = wxEVT_NULL, int id = 0);
  FillPickEvent(const FillPickEvent& other);
  ~FillPickEvent() override;
  wxEvent* Clone() const override;

  Brush fill = SolidBrush{Color{0, 0, 0, 0}};
};

wxDECLARE_EVENT(EVT_FILL_PICKED, FillPickEvent);

class FillPickerCombo : public wxOwnerDrawnComboBox {
public:
  FillPickerCombo(FillPicker* owner, const wxString& value = wxEmptyString, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = "fillpickercombo");
  ~FillPickerCombo() override;

  Brush itemFill(int item) const;

  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

  int drawnItems() const { return drawnItems_; }

protected:
  // As wxComboCtrl's, from the toolkit's combo box colours read once for
  // the toolkit's look: the toolkit makes a throwaway combo box each time
  // they are asked for.
  void OnThemeChange() override;

private:
  FillPicker* owner_;
  mutable DirectCairoPaint painter_;
  mutable render::RenderPack pack_;
  mutable int drawnItems_ = 0;
};

class FillPicker : public wxControl {
public:
  using ItemPainter = std::function<void(render::RenderPack&, const render::rect_di&, const Brush&)>;
  using ItemHeight = std::function<int()>;

  FillPicker(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
             const wxString& name = "fillpicker");
  // A picker made like another of the same window: its sliders, of the
  // same ranges, take the sizes measured for that one's.
  FillPicker(wxWindow* parent, wxWindowID id, const FillPicker& like);
  ~FillPicker() override;

  void setFill(const Brush& fill);
  Brush fill() const;
  Color backgroundColor() const;
  Color foregroundColor() const;

  void setItemPainter(ItemPainter painter) { itemPainter = std::move(painter); }
  void setItemHeight(ItemHeight height) { itemHeight = std::move(height); }

  bool Enable(bool enable = true) override;

  ColorButton* backgroundButton = nullptr;
  wxSlider* backgroundSlider = nullptr;
  ColorButton* foregroundButton = nullptr;
  wxSlider* foregroundSlider = nullptr;
  FillPickerCombo* combo = nullptr;
  std::optional<ItemPainter> itemPainter;
  std::optional<ItemHeight> itemHeight;

  void onPatternChanged(wxCommandEvent& event);
  void onBackgroundColorChanged(wxCommandEvent& event);
  void onForegroundColorChanged(wxCommandEvent& event);
  void onBackgroundOpacityChanged(wxCommandEvent& event);
  void onForegroundOpacityChanged(wxCommandEvent& event);

private:
  void createParts(const FillPicker* like);
  // The solid colour or the hatch background; the hatch foreground or the
  // colour a solid fill offers (contrast or soft contrast).
  static Color background_of(const Brush& fill);
  void postFillPicked();
  void setBackgroundTip(float alpha);
  void setForegroundTip(float alpha);

  // The alphas last put in with setFill, so that a fill the user did not
  // touch comes back as it went in.
  float keptBackgroundAlpha = 1.0f;
  float keptForegroundAlpha = 1.0f;
};

} // namespace tvx::ui::wx
