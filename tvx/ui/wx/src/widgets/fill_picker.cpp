/*
 * Lets the user choose a solid or hatched fill with a combo, two colour buttons and two opacity
 * sliders. The controls themselves hold the state: fill() builds a brush from the selected item,
 * the button colours and the slider values, while setFill spreads a given brush over them. The
 * combo asks its owner for the current colours whenever it draws an item, so its samples follow
 * the other controls. Each change by the user ends in postFillPicked, which queues an event
 * carrying the finished brush; setFill posts none itself.
 */
#include "tvx/ui/wx/widgets/fill_picker.hpp"

#include "../platform/toolkit_look.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/fill_picker_rules.hpp"

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tvx::ui::wx {

wxDEFINE_EVENT(EVT_FILL_PICKED, FillPickEvent);

FillPickEvent::FillPickEvent(wxEventType type, int id) : wxCommandEvent(type, id) {}
FillPickEvent::FillPickEvent(const FillPickEvent& other) : wxCommandEvent(other), fill(other.fill) {}
FillPickEvent::~FillPickEvent() = default;
// Queued events are delivered from a heap copy made by this method. Without the override the copy
// would be a plain command event and lose the fill.
wxEvent* FillPickEvent::Clone() const { return new FillPickEvent(*this); }

// ---- the combo ----

namespace {

// The colours of the toolkit's combo box under its current look.
const wxVisualAttributes& combo_box_attributes() {
  static std::optional<std::string> readUnder;
  static wxVisualAttributes attributes;
  const std::optional<std::string> look = platform::toolkit_look();
  // The attributes are read again when the look changes, and on each call if the look cannot be
  // told.
  if (!look || look != readUnder) {
    attributes = wxComboBox::GetClassDefaultAttributes();
    readUnder = look;
  }
  return attributes;
}

} // namespace

FillPickerCombo::FillPickerCombo(FillPicker* owner, const wxString& value, const wxPoint&, const wxSize&, long,
                                 const wxValidator&, const wxString& name)
    : owner_(owner) {
  // Made in two steps, so that making it takes this class's theme colours.
  Create(owner, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY, wxDefaultValidator,
         name);
  // An item's position in this list is the number later given to item_fill, so the labels have to
  // keep that function's order.
  for (const std::string_view label : fill_item_labels()) {
    Append(wxString::FromUTF8(label.data(), label.size()));
  }
  SetSelection(0);
}

FillPickerCombo::~FillPickerCombo() = default;

void FillPickerCombo::OnThemeChange() {
  const wxVisualAttributes& attributes = combo_box_attributes();
  if (!m_hasTcBgCol) {
    m_tcBgCol = attributes.colBg;
  }
  if (!m_hasFgCol) {
    SetOwnForegroundColour(attributes.colFg);
  }
  if (!HasTransparentBackground()) {
    SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
  }
}

Brush FillPickerCombo::itemFill(int item) const {
  return item_fill(item, owner_->backgroundColor(), owner_->foregroundColor());
}

// Scales the item height plus 4 units of margin to pixels: the default 24 at a scale of 1.5 gives
// 42.
wxCoord FillPickerCombo::OnMeasureItem(size_t) const {
  const double s = GetDPIScaleFactor();
  const int logical = owner_->itemHeight ? (*owner_->itemHeight)() : 24;
  return static_cast<wxCoord>(std::lround(s * (logical + 4.0)));
}

wxCoord FillPickerCombo::OnMeasureItemWidth(size_t) const { return 52; }

void FillPickerCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
  // A negative item means that nothing is selected, so there is no fill to draw.
  if (item < 0) {
    return;
  }
  // The platform object is made on the first draw and kept with the pack; just the drawing
  // commands are cleared between items.
  if (!pack_.platform) {
    pack_.platform = create_platform_specifics();
  }
  pack_.clear();
  const double s = GetDPIScaleFactor();
  dc.DestroyClippingRegion();
  cairo_t* context = painter_.begin(dc);
  // Commands are recorded in unscaled units and scaled up again by draw. At 1.5 an x of 30 becomes
  // 20, and a width of 77 is rounded to 51.
  const render::rect_di area{std::round(rect.x / s), std::round(rect.y / s), std::round(rect.width / s),
                             std::round(rect.height / s)};
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack_.platform.get())) {
    cairoPlatform->context = context;
    cairoPlatform->dpi = static_cast<std::int32_t>(s * 96.0);
  }
  const Brush fill = itemFill(item);
  // The owner may supply its own painter. Otherwise the fill is shown as a rectangle set in by 2
  // units on each side.
  if (owner_->itemPainter) {
    (*owner_->itemPainter)(pack_, area, fill);
  } else {
    pack_.push(render::DrawRectangle{{area.x + 2, area.y + 2, area.width - 4, area.height - 4}, std::nullopt, fill});
  }
  pack_.endRoot();
  render::cairo::draw(context, pack_, painter_.deviceScale(), s, static_cast<int>(render::cairo::TextMode::cached),
                      nullptr);
  painter_.end();
  // The context was lent for this one draw; clearing it keeps the kept platform object from
  // holding a pointer after the painter has ended.
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack_.platform.get())) {
    cairoPlatform->context = nullptr;
  }
  ++drawnItems_;
}

// ---- the picker ----

namespace {

// GTK draws nothing of a vertical scale narrower than its own minimum (about
// 34 pixels), far wider than the few pixels asked for: the slider keeps
// that minimum width so that it can be seen and used; a slider like one
// measured takes its minimum.
void keep_slider_drawable(wxSlider& slider, const wxSlider* like) {
  if (like != nullptr) {
    slider.SetMinSize(like->GetMinSize());
    return;
  }
  const int width = std::max(slider.GetSize().x, slider.GetBestSize().x);
  slider.SetMinSize(wxSize(width, slider.GetSize().y));
}

} // namespace

FillPicker::FillPicker(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&, long, const wxValidator&,
                       const wxString& name)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, name) {
  createParts(nullptr);
}

FillPicker::FillPicker(wxWindow* parent, wxWindowID id, const FillPicker& like)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, like.GetName()) {
  createParts(&like);
}

// Builds the row of controls from left to right. The order matters: the combo's height sizes the
// buttons, and fill() reads both buttons and both sliders, so it can be called only once all of
// them exist.
void FillPicker::createParts(const FillPicker* like) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  combo = new FillPickerCombo(this, wxEmptyString);
  combo->Bind(wxEVT_COMBOBOX, &FillPicker::onPatternChanged, this);
  const int h = combo->GetSize().y;

  // A square as tall as the combo.
  auto colourButton = [&](const char* tip, const Color& colour, void (FillPicker::*changed)(wxCommandEvent&)) {
    auto* button = new ColorButton(this, wxID_ANY, Color{0.5f, 0.5f, 0.5f, 1.0f}, wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "color_button");
    button->SetToolTip(tip);
    button->SetMinSize(wxSize(h, h));
    button->setColor(colour);
    button->Bind(wxEVT_COLOURPICKER_CHANGED, changed, this);
    return button;
  };
  backgroundButton = colourButton("Background color", Color{1, 1, 1, 1}, &FillPicker::onBackgroundColorChanged);

  // Vertical sliders have their minimum at the top; the inverse style puts full opacity there
  // instead.
  backgroundSlider = new wxSlider(this, wxID_ANY, 255, 0, 255, wxDefaultPosition, ConvertDialogToPixels(wxSize(5, 1)),
                                  wxSL_VERTICAL | wxSL_INVERSE, wxDefaultValidator, "slider");
  backgroundSlider->SetThumbLength(10);
  keep_slider_drawable(*backgroundSlider, like != nullptr ? like->backgroundSlider : nullptr);
  // Item 0 is selected: the fill is the background colour.
  setBackgroundTip(backgroundColor().alpha);
  backgroundSlider->Bind(wxEVT_SLIDER, &FillPicker::onBackgroundOpacityChanged, this);

  foregroundButton = colourButton("Foreground color", Color{0, 0, 0, 1}, &FillPicker::onForegroundColorChanged);

  foregroundSlider = new wxSlider(this, wxID_ANY, 255, 0, 255, wxDefaultPosition, FromDIP(wxSize(10, 1)),
                                  wxSL_VERTICAL | wxSL_INVERSE, wxDefaultValidator, "slider");
  foregroundSlider->SetThumbLength(10);
  keep_slider_drawable(*foregroundSlider, like != nullptr ? like->foregroundSlider : nullptr);
  const Brush current = fill();
  const auto* hatch = std::get_if<HatchBrush>(&current);
  // A solid fill has no foreground, so the tip uses the alpha of the colour contrasting with its
  // background.
  setForegroundTip(hatch != nullptr ? hatch->foreground.alpha : contrast_color(background_of(current)).alpha);
  foregroundSlider->Bind(wxEVT_SLIDER, &FillPicker::onForegroundOpacityChanged, this);

  // A negative border lets the sliders reach slightly beyond the row at the top and bottom.
  const int overhang = -FromDIP(3);
  row->Add(combo, 1, wxEXPAND);
  row->Add(backgroundButton, 0, wxEXPAND);
  row->Add(backgroundSlider, 0, wxEXPAND | wxTOP | wxBOTTOM, overhang);
  row->Add(foregroundButton, 0, wxEXPAND);
  row->Add(foregroundSlider, 0, wxEXPAND | wxTOP | wxBOTTOM, overhang);
  SetSizer(row);
  Fit();
}

FillPicker::~FillPicker() = default;

// A brush that is not a hatch must be solid, or std::get throws.
Color FillPicker::background_of(const Brush& fill) {
  if (const auto* hatch = std::get_if<HatchBrush>(&fill)) {
    return hatch->background;
  }
  return std::get<SolidBrush>(fill).color;
}

// The button supplies the colour channels and the slider the alpha, so the alpha stored in the
// button is ignored.
Color FillPicker::backgroundColor() const {
  Color colour = backgroundButton->color();
  colour.alpha = slider_opacity(backgroundSlider->GetValue(), keptBackgroundAlpha);
  return colour;
}

Color FillPicker::foregroundColor() const {
  Color colour = foregroundButton->color();
  colour.alpha = slider_opacity(foregroundSlider->GetValue(), keptForegroundAlpha);
  return colour;
}

Brush FillPicker::fill() const { return combo->itemFill(combo->GetSelection()); }

void FillPicker::setBackgroundTip(float alpha) {
  backgroundSlider->SetToolTip(fmt::format("Background opacity {}%", opacity_percent(alpha)));
}

void FillPicker::setForegroundTip(float alpha) {
  foregroundSlider->SetToolTip(fmt::format("Foreground opacity {}%", opacity_percent(alpha)));
}

// Brings all controls in line with the brush. For a solid fill the foreground controls get values
// derived from its background, so they hold something usable if a hatch is picked next.
void FillPicker::setFill(const Brush& fill) {
  const Color background = background_of(fill);
  combo->SetSelection(fill_item(fill));
  backgroundButton->setColor(background);
  // Kept beside the slider because that has whole steps only: an alpha of 0.5 would fall at 127.5
  // of 255, between two of them.
  keptBackgroundAlpha = background.alpha;
  backgroundSlider->SetValue(opacity_slider_value(background.alpha));
  setBackgroundTip(background.alpha);
  const auto* hatch = std::get_if<HatchBrush>(&fill);
  foregroundButton->setColor(hatch != nullptr ? hatch->foreground : soft_contrast_color(background));
  const float opacity = hatch != nullptr ? hatch->foreground.alpha : contrast_color(background).alpha;
  keptForegroundAlpha = opacity;
  foregroundSlider->SetValue(opacity_slider_value(opacity));
  setForegroundTip(opacity);
}

bool FillPicker::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  backgroundButton->Enable(enable);
  backgroundSlider->Enable(enable);
  foregroundButton->Enable(enable);
  foregroundSlider->Enable(enable);
  combo->Enable(enable);
  return changed;
}

// Handlers run later from the event loop and see the fill as it was when posted, even if the
// controls have changed since. The queue takes ownership of the clone.
void FillPicker::postFillPicked() {
  FillPickEvent event(EVT_FILL_PICKED, GetId());
  event.fill = fill();
  GetEventHandler()->QueueEvent(event.Clone());
}

void FillPicker::onPatternChanged(wxCommandEvent&) {
  postFillPicked();
  Refresh();
}

void FillPicker::onBackgroundColorChanged(wxCommandEvent&) {
  postFillPicked();
  Refresh();
}

void FillPicker::onForegroundColorChanged(wxCommandEvent&) {
  postFillPicked();
  Refresh();
}

// The slider has already moved, so fill() contains the new alpha. It is passed on to the tip and
// the button before the event is posted.
void FillPicker::onBackgroundOpacityChanged(wxCommandEvent&) {
  const Brush current = fill();
  const Color background = background_of(current);
  setBackgroundTip(background.alpha);
  backgroundButton->setColor(background);
  postFillPicked();
  Refresh();
}

void FillPicker::onForegroundOpacityChanged(wxCommandEvent&) {
  const Brush current = fill();
  const auto* hatch = std::get_if<HatchBrush>(&current);
  // A solid fill carries no foreground, so the button is given the colour contrasting with the
  // background.
  const Color foreground = hatch != nullptr ? hatch->foreground : contrast_color(background_of(current));
  setForegroundTip(foreground.alpha);
  foregroundButton->setColor(foreground);
  postFillPicked();
  Refresh();
}

} // namespace tvx::ui::wx
