/*
 * Edits a copy of a layout's page settings: scaling, print range, footer and two logos. Create()
 * copies the settings into working members, createControls() builds the widgets and fillControls()
 * gives them their values. After that updateControls() carries settings_ to the widgets, while
 * form() and updateSettings() carry widgets and working members back. A logo goes from file bytes
 * to a decoded picture and on to a preview scaled to its panel, which the paint handler draws. The
 * result stays in settings_; the layout itself is only asked for its storepoint.
 */
#include "tvx/ui/wx/dialogs/page_layout.hpp"

#include "tvx/core/format/align.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontpicker.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tvx::ui::wx {
namespace {

// wx reads this as pairs of description and pattern. The first pair is the one preselected in the
// chooser, so it joins the picture formats.
constexpr const char* logo_wildcard =
    "All supported formats|*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.pcx;*.pnm;*.tiff;*.tif|BMP files (*.bmp)|*.bmp|GIF "
    "files (*.gif)|*.gif|JPEG files (*.jpeg;*.jpg)|*.jpeg;*.jpg|PNG files (*.png)|*.png|PCX files (*.pcx)|*.pcx|PNM "
    "files (*.pnm)|*.pnm|TIFF files (*.tiff;*.tif)|*.tiff;*.tif|All files|*.*";

// Anything other than Center and Right, Left included, becomes left alignment.
long page_layout_alignment_style(HAlign align) {
  switch (align) {
  case HAlign::Center:
    return wxTE_CENTRE;
  case HAlign::Right:
    return wxTE_RIGHT;
  default:
    return wxTE_LEFT;
  }
}

// The result counts as a picture only when its IsOk() is true; the dialog tests that wherever it
// shows or reports a logo.
wxImage page_layout_decode(const SharedBytes& bytes) { return decode_image_bytes(bytes.data(), bytes.size()); }

void page_layout_image_error(wxWindow* parent, const char* text) {
  wxMessageBox(text, "Image error", wxOK | wxICON_ERROR, parent);
}

// GTK spin buttons need more room than the narrow widths that suit other
// desktops.
void page_layout_spin_width(wxSpinCtrl* spin, int width) {
  // Takes the larger of the two widths: with 37 asked for and a best width of 90 the control gets
  // 90. The -1 leaves the height to the toolkit.
  spin->SetInitialSize(wxSize(std::max(width, spin->GetBestSize().x), -1));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PageLayout, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(PageLayout, wxDialog)
  EVT_SPINCTRL(PageLayout::fitPagesId, PageLayout::onFitPages)
  EVT_CHOICE(PageLayout::startAnchorId, PageLayout::onRangeChoice)
  EVT_DATE_CHANGED(PageLayout::startDateId, PageLayout::onStartDate)
  EVT_CHOICE(PageLayout::finishAnchorId, PageLayout::onRangeChoice)
  EVT_DATE_CHANGED(PageLayout::finishDateId, PageLayout::onFinishDate)
  EVT_FONTPICKER_CHANGED(PageLayout::descriptionFontId, PageLayout::onFont)
  EVT_CHOICE(PageLayout::verticalAlignId, PageLayout::onVerticalAlign)
  EVT_CHOICE(PageLayout::horizontalAlignId, PageLayout::onHorizontalAlign)
  EVT_BUTTON(PageLayout::browseFirstLogoId, PageLayout::onBrowse)
  EVT_BUTTON(PageLayout::browseSecondLogoId, PageLayout::onBrowse)
  EVT_BUTTON(PageLayout::clearFirstLogoId, PageLayout::onClear)
  EVT_BUTTON(PageLayout::clearSecondLogoId, PageLayout::onClear)
  EVT_BUTTON(wxID_OK, PageLayout::onOk)
  EVT_COLOURPICKER_CHANGED(PageLayout::descriptionColorId, PageLayout::onColor)
wxEND_EVENT_TABLE()
// clang-format on

PageLayout::PageLayout(tvx::Layout* layout, PageSettings settings, wxWindow* parent, const wxString& caption,
                       const wxSize& size) {
  Create(layout, std::move(settings), parent, caption, size);
}

// Copies everything it needs before the window exists. When the window cannot be created it
// returns false with no controls built, so the methods that use widgets must not be called then.
bool PageLayout::Create(tvx::Layout* layout, PageSettings settings, wxWindow* parent, const wxString& caption,
                        const wxSize& size) {
  layout_ = layout;
  settings_ = std::move(settings);
  // Anchors and custom dates live beside settings_ because their handlers change them at once,
  // while settings_ follows in updateSettings(). form() reads these members, not the widgets.
  startAnchor_ = settings_.range_start;
  finishAnchor_ = settings_.range_finish;
  customStart_ = settings_.custom_start;
  customFinish_ = settings_.custom_finish;
  logos_[0].path = wxString::FromUTF8(settings_.first_logo_path);
  logos_[0].bytes = settings_.first_logo_image;
  logos_[1].path = wxString::FromUTF8(settings_.second_logo_path);
  logos_[1].bytes = settings_.second_logo_image;
  // Decoded before the controls are filled, since fillControls() makes a preview for each logo
  // whose picture is valid.
  for (Logo& logo : logos_) {
    if (!logo.bytes.empty()) {
      logo.picture = page_layout_decode(logo.bytes);
    }
  }
  // Keeps command events of the controls from reaching the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, 10000, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                        "dialog")) {
    return false;
  }
  // The order matters: fillControls() uses the widgets that createControls() makes, and the
  // smallest window size is taken once texts, fonts and previews are in place.
  createControls();
  fillControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

// Builds the widgets with placeholder values only; fillControls() and updateControls() replace
// them with the settings. Texts and item order in the lists below are relied on when values are
// set and read back, so changes there must be matched in updateControls() and form().
void PageLayout::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);

  // Sizing beside the print range.
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  auto* sizing = new wxStaticBoxSizer(wxVERTICAL, this, "Sizing");
  auto* fitGrid = new wxFlexGridSizer(2);
  fitGrid->Add(new wxStaticText(sizing->GetStaticBox(), wxID_STATIC, "Fit to"), 0,
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* fitLine = new wxBoxSizer(wxHORIZONTAL);
  fitPages = new wxSpinCtrl(sizing->GetStaticBox(), fitPagesId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 1, 100, 1);
  // Width and limits are separate matters: the control accepts 1 to 100 pages whatever its width.
  page_layout_spin_width(fitPages, FromDIP(37));
  fitLine->Add(fitPages, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  fitPagesLabel = new wxStaticText(sizing->GetStaticBox(), wxID_STATIC, "page wide");
  fitLine->Add(fitPagesLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  fitGrid->Add(fitLine, 0, wxALIGN_CENTER_VERTICAL);
  sizing->Add(fitGrid, 0, wxALL, 0);
  auto* scaleLine = new wxBoxSizer(wxHORIZONTAL);
  scaleLine->Add(new wxStaticText(sizing->GetStaticBox(), wxID_STATIC, "Scale printout to"), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
  userScale = new wxSpinCtrl(sizing->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 10, 500, 100);
  page_layout_spin_width(userScale, FromDIP(37));
  scaleLine->Add(userScale, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  scaleLine->Add(new wxStaticText(sizing->GetStaticBox(), wxID_STATIC, "percent of the original size"), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
  sizing->Add(scaleLine, 0, wxALL, 0);
  upper->Add(sizing, 0, wxEXPAND | wxALL, border);

  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, "Print Range");
  wxWindow* rangeBox = range->GetStaticBox();
  auto* rangeGrid = new wxFlexGridSizer(3);
  rangeGrid->AddGrowableCol(2);
  // Builds one row for an end of the range. The widget pointers come in by reference, so that the
  // one lambda fills the members of either end. It takes the item lists as auto because it only
  // has to loop over them.
  const auto rangeRow = [&](const char* label, int choiceId, const auto& items, int pickerId, wxChoice*& choice,
                            wxTextCtrl*& text, wxDatePickerCtrl*& picker) {
    rangeGrid->Add(new wxStaticText(rangeBox, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
                   border);
    wxArrayString choices;
    for (const std::string_view item : items) {
      // Built from pointer and length, as a string_view need not end in a zero byte.
      choices.Add(wxString::FromUTF8(item.data(), item.size()));
    }
    choice = new wxChoice(rangeBox, choiceId, wxDefaultPosition, wxDefaultSize, choices);
    choice->SetSelection(0);
    rangeGrid->Add(choice, 0, wxEXPAND | wxALL, border);
    auto* dateLine = new wxBoxSizer(wxHORIZONTAL);
    text = new wxTextCtrl(rangeBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(50), -1),
                          wxTE_READONLY | wxTE_CENTRE | wxBORDER_SUNKEN);
    // Wide enough for a whole date.
    text->SetInitialSize(wxSize(std::max(FromDIP(50), text->GetTextExtent("00/00/0000").x + FromDIP(16)), -1));
    // Text and picker share one cell. showRangeEnd() hides one of them, and the other then gets
    // the whole width.
    dateLine->Add(text, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    picker = new wxDatePickerCtrl(rangeBox, pickerId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dateLine->Add(picker, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    rangeGrid->Add(dateLine, 1, wxEXPAND);
  };
  rangeRow("Start", startAnchorId, page_range_start_items, startDateId, startAnchor, startDateText, startDate);
  rangeRow("Finish", finishAnchorId, page_range_finish_items, finishDateId, finishAnchor, finishDateText, finishDate);
  rangeGrid->Add(new wxStaticText(rangeBox, wxID_STATIC, "Buffer", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
                 wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  buffer = new wxSpinCtrl(rangeBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                          100, 7);
  rangeGrid->Add(buffer, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  // An empty text fills the third cell of the buffer row.
  rangeGrid->Add(new wxStaticText(rangeBox, wxID_STATIC, wxEmptyString), 0, wxALL, border);
  range->Add(rangeGrid, 1, wxEXPAND);
  upper->Add(range, 1, wxEXPAND | wxALL, border);
  top->Add(upper, 0, wxEXPAND);

  // The footer.
  auto* footer = new wxBoxSizer(wxVERTICAL);
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  // The order is tied to the footer location values: updateControls() casts the setting straight
  // to an index, and form() hands the index back.
  const wxString locations[] = {"&Bottom", "&Right"};
  footerLocation = new wxRadioBox(this, wxID_ANY, "Footer Location", wxDefaultPosition, wxDefaultSize, 2, locations, 1,
                                  wxRA_SPECIFY_ROWS);
  radios->Add(footerLocation, 0, wxEXPAND | wxALL, border);
  // Tied to the footer pages values in the same way, by index.
  const wxString pages[] = {"&All Pages", "&First Page", "&Last Page", "&No Footer"};
  footerPages =
      new wxRadioBox(this, wxID_ANY, "Footer", wxDefaultPosition, wxDefaultSize, 4, pages, 1, wxRA_SPECIFY_ROWS);
  radios->Add(footerPages, 1, wxEXPAND | wxALL, border);
  footer->Add(radios, 0, wxEXPAND);

  auto* information = new wxStaticBoxSizer(wxHORIZONTAL, this, "Footer information");
  // The same order is used in the shows array of updateControls() and by the indexes 0 to 4 in
  // form(). A new tick box has to be added in all three places.
  const char* informationLabels[] = {"Start Date", "Finish Date", "Data Date", "Run Date", "Filename"};
  for (std::size_t i = 0; i < footerInformation.size(); ++i) {
    footerInformation[i] = new wxCheckBox(information->GetStaticBox(), wxID_ANY, informationLabels[i]);
    information->Add(footerInformation[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
  }
  footer->Add(information, 0, wxEXPAND | wxALL, border);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* descriptionGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Footer Description");
  wxWindow* descriptionBox = descriptionGroup->GetStaticBox();
  description = new wxTextCtrl(descriptionBox, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(200, 56)),
                               wxTE_MULTILINE);
  descriptionGroup->Add(description, 1, wxEXPAND | wxALL, border);
  auto* fontLine = new wxBoxSizer(wxHORIZONTAL);
  fontLine->Add(new wxStaticText(descriptionBox, wxID_STATIC, "Font"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  descriptionFont = new wxFontPickerCtrl(descriptionBox, descriptionFontId, wxNullFont, wxDefaultPosition,
                                         wxDefaultSize, wxFNTP_FONTDESC_AS_LABEL);
  fontLine->Add(descriptionFont, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  fontLine->Add(new wxStaticText(descriptionBox, wxID_STATIC, "Color"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The grey is a placeholder until updateControls() sets the color from the settings.
  descriptionColor = new ColorButton(descriptionBox, descriptionColorId, Color{0.5f, 0.5f, 0.5f, 1.0f},
                                     wxDefaultPosition, FromDIP(wxSize(27, 14)));
  fontLine->Add(descriptionColor, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  descriptionGroup->Add(fontLine, 0, wxEXPAND);
  auto* alignGrid = new wxFlexGridSizer(2);
  alignGrid->AddGrowableCol(1);
  const auto alignRow = [&](const char* label, int id, const wxArrayString& items) {
    alignGrid->Add(new wxStaticText(descriptionBox, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* choice = new wxChoice(descriptionBox, id, wxDefaultPosition, wxDefaultSize, items);
    alignGrid->Add(choice, 1, wxEXPAND | wxALL, border);
    return choice;
  };
  // These words are more than labels. updateControls() selects an item by the text from
  // valign_name() or halign_name(), and form() reads the selected text back, so a reworded or
  // translated item would no longer be found.
  wxArrayString vertical;
  vertical.Add("Top");
  vertical.Add("Center");
  vertical.Add("Bottom");
  verticalAlign = alignRow("Vertical alignment", verticalAlignId, vertical);
  wxArrayString horizontal;
  horizontal.Add("Left");
  horizontal.Add("Center");
  horizontal.Add("Right");
  horizontalAlign = alignRow("Horizontal alignment", horizontalAlignId, horizontal);
  descriptionGroup->Add(alignGrid, 0, wxEXPAND);
  lower->Add(descriptionGroup, 1, wxEXPAND | wxALL, border);

  auto* logosGroup = new wxStaticBoxSizer(wxHORIZONTAL, this, "Footer Logos");
  wxWindow* logosBox = logosGroup->GetStaticBox();
  // Position 0 is the first logo and position 1 the second, as in logos_, logoPanels and both
  // button arrays; onBrowse() and onClear() turn the ids back into these positions.
  const int browseIds[] = {browseFirstLogoId, browseSecondLogoId};
  const int clearIds[] = {clearFirstLogoId, clearSecondLogoId};
  for (std::size_t i = 0; i < logoPanels.size(); ++i) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    logoPanels[i] = new wxPanel(logosBox, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(56)),
                                wxBORDER_THEME | wxTAB_TRAVERSAL);
    logoPanels[i]->SetBackgroundColour(*wxWHITE);
    // The index is captured by value, so each panel keeps its own number after the loop has moved
    // on. The handler cannot outlive the dialog's members it uses while running, as the panel is a
    // child window of the dialog.
    logoPanels[i]->Bind(wxEVT_PAINT, [this, i](wxPaintEvent& event) { onPaintLogo(event, i); });
    column->Add(logoPanels[i], 1, wxEXPAND | wxALL, border);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    browseButtons[i] =
        new wxButton(logosBox, browseIds[i], "Browse...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    buttons->Add(browseButtons[i], 0, wxALL, border);
    clearButtons[i] = new wxButton(logosBox, clearIds[i], "Clear", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // There is nothing to clear until a picture is loaded; fillControls() and browse() show the
    // button then.
    clearButtons[i]->Hide();
    buttons->Add(clearButtons[i], 0, wxALL, border);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    logosGroup->Add(column, 0, wxEXPAND);
  }
  lower->Add(logosGroup, 0, wxEXPAND | wxALL, border);
  footer->Add(lower, 1, wxEXPAND);
  top->Add(footer, 1, wxEXPAND);

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

// Gives the new widgets their first values. The anchors come first, as they decide whether a row
// shows a text or a picker, and the final Layout() and Fit() allow for that and for the Clear
// buttons shown here.
void PageLayout::fillControls() {
  startAnchor->SetSelection(page_range_item(PageRangeEnd::Start, startAnchor_));
  finishAnchor->SetSelection(page_range_item(PageRangeEnd::Finish, finishAnchor_));
  showRangeEnd(PageRangeEnd::Start);
  showRangeEnd(PageRangeEnd::Finish);
  // makePreview() scales to the panel's current size, so the panels get one before any layout has
  // run. The height follows the description box beside them.
  for (wxPanel* panel : logoPanels) {
    panel->SetInitialSize(wxSize(200, description->GetMinSize().y));
  }
  for (std::size_t i = 0; i < logos_.size(); ++i) {
    // A logo whose bytes could not be decoded gets neither a preview nor a Clear button.
    if (logos_[i].picture.IsOk()) {
      clearButtons[i]->Show();
      makePreview(i);
    }
  }
  updateControls();
  GetSizer()->Layout();
  Fit();
}

// The read-only date text for a fixed anchor, the picker on the custom
// date for "<custom>".
void PageLayout::showRangeEnd(PageRangeEnd end) {
  const bool start = end == PageRangeEnd::Start;
  const PrintRangeAnchor anchor = start ? startAnchor_ : finishAnchor_;
  // Tests the position in the list, not the anchor itself: "<custom>" has to stay the fourth item,
  // index 3, for both ends.
  const bool custom = page_range_item(end, anchor) == 3;
  wxTextCtrl* text = start ? startDateText : finishDateText;
  wxDatePickerCtrl* picker = start ? startDate : finishDate;
  text->Show(!custom);
  picker->Show(custom);
  const DateTime& date = start ? customStart_ : customFinish_;
  // The picker cannot hold not-a-date-time; it keeps its day then.
  if (custom && !date.is_special()) {
    picker->SetValue(to_wxDateTime(date));
  }
}

// Overwrites the widgets with settings_. Edits that have not been collected would be lost, so a
// caller in the middle of editing has to run updateSettings() first, as onRangeChoice() does.
void PageLayout::updateControls() {
  // The date texts are worked out from a copy that holds the working anchors and dates, so they
  // match the rows on screen without changing settings_.
  PageSettings shown = settings_;
  shown.range_start = startAnchor_;
  shown.range_finish = finishAnchor_;
  shown.custom_start = customStart_;
  shown.custom_finish = customFinish_;
  // Without a layout the date texts are asked for with a null storepoint.
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  // ChangeValue() sets the text without sending a text event, unlike SetValue().
  startDateText->ChangeValue(wxString::FromUTF8(page_range_date_text(shown, storepoint, PageRangeEnd::Start)));
  finishDateText->ChangeValue(wxString::FromUTF8(page_range_date_text(shown, storepoint, PageRangeEnd::Finish)));

  fitPages->SetValue(settings_.fit_pages);
  // Reads the number back from the control, so the label agrees with what is shown: 1 gives "page
  // wide", 3 gives "pages wide".
  fitPagesLabel->SetLabel(fitPages->GetValue() == 1 ? "page wide" : "pages wide");
  userScale->SetValue(settings_.user_scale);
  buffer->SetValue(settings_.buffer);

  description->ChangeValue(wxString::FromUTF8(settings_.description));
  descriptionFont->SetSelectedFont(to_wxFont(settings_.description_font));
  descriptionColor->setColor(settings_.description_color);

  horizontalAlign->SetStringSelection(wxString::FromUTF8(std::string(halign_name(settings_.description_horizontal_align))));
  verticalAlign->SetStringSelection(wxString::FromUTF8(std::string(valign_name(settings_.description_vertical_align))));
  // Color and font are read back from the pickers, so this must come after the lines that set
  // them. The description box then shows its text as the pickers describe it.
  description->SetForegroundColour(to_wxColour(descriptionColor->color()));
  description->SetFont(descriptionFont->GetSelectedFont());
  applyDescriptionAlignment(settings_.description_horizontal_align);

  footerLocation->SetSelection(static_cast<int>(settings_.footer_location));
  footerPages->SetSelection(static_cast<int>(settings_.footer_pages));

  const SharedBytes* data[] = {&settings_.first_logo_image, &settings_.second_logo_image};
  const std::string* paths[] = {&settings_.first_logo_path, &settings_.second_logo_path};
  for (std::size_t i = 0; i < logos_.size(); ++i) {
    Logo& logo = logos_[i];
    // Bytes the dialog has already decoded are not decoded again.
    if (!data[i]->empty() && !(data[i]->sharesWith(logo.bytes) && logo.picture.IsOk())) {
      logo.bytes = *data[i];
      logo.picture = page_layout_decode(logo.bytes);
    }
    logo.path = wxString::FromUTF8(*paths[i]);
  }

  const bool shows[] = {settings_.show_start_date, settings_.show_finish_date, settings_.show_data_date,
                        settings_.show_run_date, settings_.show_file_name};
  for (std::size_t i = 0; i < footerInformation.size(); ++i) {
    footerInformation[i]->SetValue(shows[i]);
  }
}

// Collects the dialog's state without changing it. Anchors, custom dates and logos come from the
// members and the rest from the widgets. The custom dates matter most here: a picker cannot hold a
// date that is not set, so reading it would put a real day in its place.
PageLayoutForm PageLayout::form() const {
  PageLayoutForm form;
  form.startAnchor = startAnchor_;
  form.finishAnchor = finishAnchor_;
  form.customStart = customStart_;
  form.customFinish = customFinish_;
  form.buffer = buffer->GetValue();
  form.fitPages = fitPages->GetValue();
  form.userScale = userScale->GetValue();
  form.description = description->GetValue().utf8_string();
  form.font = to_font(descriptionFont->GetSelectedFont());
  form.color = descriptionColor->color();
  form.horizontalAlign = horizontalAlign->GetStringSelection().utf8_string();
  form.verticalAlign = verticalAlign->GetStringSelection().utf8_string();
  form.footerLocation = footerLocation->GetSelection();
  form.footerPages = footerPages->GetSelection();
  for (std::size_t i = 0; i < logos_.size(); ++i) {
    // The last value says whether there is a valid picture, so a cleared logo is reported as
    // having none.
    form.logos[i] = PageLayoutLogo{logos_[i].path.utf8_string(), logos_[i].bytes, logos_[i].picture.IsOk()};
  }
  form.showStartDate = footerInformation[0]->GetValue();
  form.showFinishDate = footerInformation[1]->GetValue();
  form.showDataDate = footerInformation[2]->GetValue();
  form.showRunDate = footerInformation[3]->GetValue();
  form.showFileName = footerInformation[4]->GetValue();
  return form;
}

// Runs on OK and after a range choice; in between, edits stay in the widgets and working members.
void PageLayout::updateSettings() { settings_ = page_settings_from_form(form()); }

// wxGTK justifies a multi-line text anew when its alignment style changes.
void PageLayout::applyDescriptionAlignment(HAlign align) {
  // Both alignment bits are removed before the new one goes in. wxTE_LEFT is zero, so without this
  // a change from Right to Left would leave the text on the right, and Right to Center would set
  // both bits.
  const long style = (description->GetWindowStyleFlag() & ~(wxTE_CENTRE | wxTE_RIGHT)) | wxTE_MULTILINE;
  description->SetWindowStyleFlag(style | page_layout_alignment_style(align));
  description->Refresh();
}

// Scales the picture to the panel's present size, so the panel must have been laid out or sized
// before. The preview is not remade when the panel changes size later.
void PageLayout::makePreview(std::size_t logo) {
  Logo& shown = logos_[logo];
  const wxSize panel = logoPanels[logo]->GetSize();
  const PreviewSize size =
      logo_preview_size(shown.picture.GetWidth(), shown.picture.GetHeight(), panel.GetWidth(), panel.GetHeight());
  // A width of zero means there is nothing to draw. The empty bitmap makes onPaintLogo() leave the
  // panel blank, and Scale() is not called with a zero size.
  if (size.width == 0) {
    shown.preview = wxBitmap();
    return;
  }
  // Starts from the full picture, not from the last preview, so repeated scaling loses no detail.
  shown.preview = wxBitmap(shown.picture.Scale(size.width, size.height, wxIMAGE_QUALITY_HIGH));
}

// Keeps the wording in step as the number changes; the number itself is read from the control in
// form().
void PageLayout::onFitPages(wxSpinEvent& event) {
  fitPagesLabel->SetLabel(event.GetPosition() == 1 ? "page wide" : "pages wide");
  event.Skip();
}

// Serves both lists and tells them apart by the id of the sender.
void PageLayout::onRangeChoice(wxCommandEvent& event) {
  const PageRangeEnd end = event.GetId() == startAnchorId ? PageRangeEnd::Start : PageRangeEnd::Finish;
  // The anchor is looked up by the item's text. A text that is not known leaves the anchor and the
  // visible control as they were.
  if (const std::optional<PrintRangeAnchor> anchor =
          page_range_anchor_of_item(end, event.GetString().utf8_string())) {
    (end == PageRangeEnd::Start ? startAnchor_ : finishAnchor_) = *anchor;
    // Swapping text and picker changes what the row holds, so the layout has to follow.
    showRangeEnd(end);
    Layout();
  }
  // Collect first, then refresh. With the scale edited to 80 and settings_ still at 100, the other
  // order would put 100 back and lose the edit; this way settings_ takes the 80 before the widgets
  // are written.
  updateSettings();
  updateControls();
  event.Skip();
}

// Only the working date changes. The read-only text needs no refresh, because it is hidden while
// the picker is in use.
void PageLayout::onStartDate(wxDateEvent& event) { customStart_ = to_ptime(event.GetDate()); }

void PageLayout::onFinishDate(wxDateEvent& event) { customFinish_ = to_ptime(event.GetDate()); }

// The description box takes on the font at once. A larger font may need more room, so the dialog
// is laid out and fitted again; form() takes the font from the picker.
void PageLayout::onFont(wxFontPickerEvent& event) {
  description->SetFont(event.GetFont());
  Layout();
  Fit();
  event.Skip();
}

// The description box shows no vertical alignment, so there is nothing to update on screen; form()
// reads the choice.
void PageLayout::onVerticalAlign(wxCommandEvent&) {}

void PageLayout::onHorizontalAlign(wxCommandEvent&) {
  // A text that names no alignment falls back to left.
  const std::optional<HAlign> align = halign_from_string(horizontalAlign->GetStringSelection().utf8_string());
  applyDescriptionAlignment(align.value_or(HAlign::Left));
}

void PageLayout::onBrowse(wxCommandEvent& event) { browse(event.GetId() == browseFirstLogoId ? 0 : 1); }

// Loads a picture file into one logo. A cancelled chooser leaves the logo untouched; a file that
// opens but holds no picture leaves the logo empty, after a message.
void PageLayout::browse(std::size_t index) {
  wxFileDialog chooser(this, "Select an image", wxEmptyString, wxEmptyString, logo_wildcard,
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (chooser.ShowModal() != wxID_OK) {
    return;
  }
  Logo& logo = logos_[index];
  wxString path = chooser.GetPath();
  // A GTK chooser given its path without being shown answers the folder and
  // the name but no path.
  if (path.empty()) {
    path = wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
  }
  logo.path = path;
  // fn_str() gives the name in the encoding used for files, so names beyond plain ASCII can be
  // opened.
  const LogoFileRead read = read_logo_file(std::filesystem::path(std::string(path.fn_str())));
  if (read.outcome == LogoFileRead::Outcome::CannotOpen) {
    page_layout_image_error(this, "Could not open file for reading.");
    logo.path.clear();
    return;
  }
  // A file above the size limit is treated as one that holds no picture.
  logo.bytes = read.bytes;
  logo.picture = page_layout_decode(logo.bytes);
  if (logo.picture.IsOk()) {
    // The button appears and the dialog is laid out before the preview is made, since both can
    // change the panel's size and makePreview() scales to it.
    clearButtons[index]->Show();
    Layout();
    Fit();
    makePreview(index);
    // Asks for a repaint, which then draws the new preview through onPaintLogo().
    logoPanels[index]->Refresh();
    return;
  }
  page_layout_image_error(this, "Could not open file as an image.");
  // The picture needs no reset here: the failed decode has already left it invalid.
  logo.bytes.clear();
  logo.path.clear();
  // The previous picture no longer counts: show none.
  logo.preview = wxBitmap();
  clearButtons[index]->Hide();
  Layout();
  Fit();
  logoPanels[index]->Refresh();
}

void PageLayout::onClear(wxCommandEvent& event) { clear(event.GetId() == clearFirstLogoId ? 0 : 1); }

// An invalid picture is what marks the logo as absent for form(); emptying the preview as well
// makes the panel paint blank.
void PageLayout::clear(std::size_t index) {
  Logo& logo = logos_[index];
  logo.picture = wxImage();
  logo.preview = wxBitmap();
  logo.path.clear();
  clearButtons[index]->Hide();
  Layout();
  Fit();
  logoPanels[index]->Refresh();
}

// The values are collected while the widgets still exist. Skip() then lets wxDialog's own handler
// close the dialog; without it OK would leave the dialog open.
void PageLayout::onOk(wxCommandEvent& event) {
  updateSettings();
  TVX_LOG_INFO("User changed page layout");
  event.Skip();
}

// The color comes from the button, not the event, so the description box and form() use the same
// source.
void PageLayout::onColor(wxColourPickerEvent&) {
  description->SetForegroundColour(to_wxColour(descriptionColor->color()));
  Refresh();
}

void PageLayout::onPaintLogo(wxPaintEvent&, std::size_t index) {
  wxPanel* panel = logoPanels[index];
  // Created before the early return, because a paint handler has to make a wxPaintDC even when it
  // draws nothing; on Windows the area would otherwise keep asking to be painted.
  wxPaintDC dc(panel);
  const wxBitmap& preview = logos_[index].preview;
  if (!preview.IsOk()) {
    return;
  }
  const wxSize area = panel->GetClientSize();
  // Centers the preview: a 100 by 50 bitmap in a 200 by 56 area goes to x 100 - 50 = 50 and y 28 -
  // 25 = 3. The final true draws it with its mask, so transparent parts show the white panel.
  dc.DrawBitmap(preview, area.GetWidth() / 2 - preview.GetWidth() / 2, area.GetHeight() / 2 - preview.GetHeight() / 2,
                true);
}

} // namespace tvx::ui::wx
