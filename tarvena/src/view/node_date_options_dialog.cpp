/*
 * Lets the user pick the side, font and colour of a node's date and remembers them for the next
 * dialog of the process. The constructor fills the controls from the remembered values, onFont
 * stores a newly picked font and colour at once and redraws the preview, and onOk builds result_
 * and stores the side. Side names link the radio box to the enumeration, so its labels and the two
 * text functions must agree. Cancelling resets result_ but leaves a font or colour already picked
 * in the remembered values.
 */
#include "tvx/app/view/node_date_options_dialog.hpp"

#include "tvx/app/static_names.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/widgets/font_button.hpp"

#include <fmt/format.h>
#include <wx/radiobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <optional>

namespace tvx::app {
namespace {

// The font the last confirmed choice left, shared by every dialog of the
// process (the side and colour live with the other run-time defaults).
std::optional<wxFont>& node_date_last_font() {
  // Filled on first use and again after forgetLastUsed empties it, so callers dereference the
  // returned optional without a test.
  static std::optional<wxFont> font;
  if (!font) {
    font = node_date_default_font();
  }
  return font;
}

tvx::NodeDateAlignment node_date_last_side() {
  // The cast goes by number, so the stored side and tvx::NodeDateAlignment must number their sides
  // alike.
  return static_cast<tvx::NodeDateAlignment>(static_cast<int>(node_date_defaults().alignment));
}

wxColour node_date_last_colour() {
  const NodeDateDefaults& last = node_date_defaults();
  return wxColour(last.red, last.green, last.blue, last.alpha);
}

} // namespace

const char* node_date_side_text(tvx::NodeDateAlignment side) {
  switch (side) {
  case tvx::NodeDateAlignment::Top: return "Top";
  case tvx::NodeDateAlignment::Right: return "Right";
  case tvx::NodeDateAlignment::Bottom: return "Bottom";
  case tvx::NodeDateAlignment::Left: return "Left";
  }
  // Reached only by a value outside the four sides, such as one cast from a stray number.
  return "Top";
}

tvx::NodeDateAlignment node_date_side_from_text(std::string_view text) {
  if (text == "Top") {
    return tvx::NodeDateAlignment::Top;
  }
  if (text == "Right") {
    return tvx::NodeDateAlignment::Right;
  }
  if (text == "Bottom") {
    return tvx::NodeDateAlignment::Bottom;
  }
  // Text other than the three names above gives Left, an empty text included.
  return tvx::NodeDateAlignment::Left;
}

void NodeDateOptionsDialog::forgetLastUsed() {
  node_date_defaults() = NodeDateDefaults{};
  // The font is kept apart from NodeDateDefaults and needs its own reset; the next read fetches
  // the default font again.
  node_date_last_font().reset();
}

NodeDateOptionsDialog::NodeDateOptionsDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  result_.shown = false;
  result_.alignment = tvx::NodeDateAlignment::Top;
  result_.font = Font();
  result_.foreground_color = Color{0.0f, 0.0f, 0.0f, 1.0f};
  const wxFont& last_font = *node_date_last_font();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const wxString sides[] = {"Left", "Top", "Bottom", "Right"};
  // With wxRA_SPECIFY_ROWS the 1 counts rows, so the four sides stand side by side.
  alignmentBox = new wxRadioBox(this, wxID_ANY, "Alignment", wxDefaultPosition, wxDefaultSize, 4, sides, 1,
                                wxRA_SPECIFY_ROWS);
  // Selecting by text keeps the order on screen independent of the enumeration's order.
  alignmentBox->SetStringSelection(node_date_side_text(node_date_last_side()));
  sizer->Add(alignmentBox, 0, wxALL, 5);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  preview = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 40),
                               wxRE_READONLY | wxRE_MULTILINE);
  row->Add(preview, 1, wxEXPAND | wxALL, 5);
  fontButton = new ui::wx::FontButton(this, fontButtonId);
  // The font list owns the font it returns; the button only points to it.
  fontButton->font = wxTheFontList->FindOrCreateFont(last_font.GetPointSize(), last_font.GetFamily(),
                                                     last_font.GetStyle(), last_font.GetWeight(),
                                                     last_font.GetUnderlined(), last_font.GetFaceName());
  fontButton->colour = node_date_last_colour();
  row->Add(fontButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  sizer->Add(row, 1, wxEXPAND);
  sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizer(sizer);

  Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onFont, this, fontButtonId);

  fillPreview();
  sizer->Fit(this);
}

void NodeDateOptionsDialog::fillPreview() {
  const wxFont& last_font = *node_date_last_font();
  preview->Clear();
  wxFont shown = last_font;
  // The sample is drawn at 8 points whatever the choice, while its text gives the real size: a 14
  // point font reads "(14 point)".
  shown.SetPointSize(8);
  // WriteText takes the default style, so the style must be set before the text is written.
  preview->SetDefaultStyle(wxRichTextAttr(wxTextAttr(node_date_last_colour(), *wxWHITE, shown)));
  preview->WriteText(wxString::FromUTF8(
      fmt::format("{} ({} point)", last_font.GetFaceName().utf8_string(), last_font.GetPointSize())));
}

void NodeDateOptionsDialog::onOk(wxCommandEvent& event) {
  result_.shown = true;
  result_.alignment = node_date_side_from_text(alignmentBox->GetStringSelection().utf8_string());
  if (fontButton->font != nullptr) {
    result_.font = ui::wx::to_font(*fontButton->font);
  }
  result_.foreground_color = ui::wx::to_color(fontButton->colour);
  node_date_defaults().alignment = static_cast<NodeDateAlignment>(static_cast<int>(result_.alignment));
  // Skipping passes the click on to wxDialog, which ends the dialog; without it the button would
  // not close it.
  event.Skip();
}

void NodeDateOptionsDialog::onCancel(wxCommandEvent& event) {
  result_ = default_node_date_options();
  event.Skip();
}

void NodeDateOptionsDialog::onFont(wxCommandEvent&) {
  // A dismissed font choice leaves the remembered values and the preview as they were.
  if (!fontButton->chooseFont()) {
    return;
  }
  NodeDateDefaults& last = node_date_defaults();
  last.red = fontButton->colour.Red();
  last.green = fontButton->colour.Green();
  last.blue = fontButton->colour.Blue();
  last.alpha = fontButton->colour.Alpha();
  if (fontButton->font != nullptr) {
    node_date_last_font() = *fontButton->font;
  }
  fillPreview();
}

} // namespace tvx::app
