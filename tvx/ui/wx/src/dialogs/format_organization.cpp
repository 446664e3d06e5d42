/*
 * Shows a layout's activity code options as a list of rows, with Gantt or network settings below,
 * and collects edits in a pending copy of the options. synchronize fills the pending copy and the
 * controls, and until it has run the handlers find no option to change. Each row stores its
 * option's position in the pending copy, which is how an event from a font button, colour button
 * or check box gets back to its option. Rows are reused when the same codes are shown again in the
 * same order, and rebuilt otherwise.
 */
#include "tvx/ui/wx/dialogs/format_organization.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/format_organization_rules.hpp"
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"
#include "tvx/ui/wx/widgets/font_button.hpp"
#include "tvx/ui/wx/widgets/kept_control_sizes.hpp"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <boost/uuid/uuid_io.hpp>

#include <any>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace tvx::ui::wx {

namespace {

// Made at a size of their own, the font buttons and check boxes are not
// measured by the toolkit as they are made.
const wxSize row_control_made_size(1, 1);

// A row's text, measured as it is made (the toolkit measures a control
// made among few changed ones at a fraction of what it costs once the list
// holds many) and once only: a text that resizes itself would be measured
// again by its own label as it is made.
wxStaticText* make_row_text(wxWindow* parent, const wxString& text) {
  return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
}

// Sizes a row's text to its new text or font, as a text that resizes
// itself would.
void fit_row_text(wxStaticText& text) {
  // The toolkit caches a control's best size, so without this the next line would return the size
  // of the old text.
  text.InvalidateBestSize();
  text.SetSize(text.GetBestSize());
}

// Places a font button or check box made at the made size in its cell:
// measured there when the measure is still to be taken (the first row),
// otherwise given it. Its minimum is cleared first, so the measure is the
// toolkit's best size within what the list asks of the column.
void place_measured(FieldListCtrl::Row& row, const std::string& column, wxWindow* control, wxSize& measure) {
  control->SetMinSize(wxDefaultSize);
  row.setControl(column, control);
  if (measure == wxDefaultSize) {
    measure = control->GetEffectiveMinSize();
  } else {
    control->SetMinSize(measure);
  }
}

} // namespace

wxIMPLEMENT_CLASS(FormatOrganization, wxPanel);

wxBEGIN_EVENT_TABLE(FormatOrganization, wxPanel)
wxEND_EVENT_TABLE()

FormatOrganization::FormatOrganization(tvx::Project* project, wxWindow* parent, const wxSize& size)
    : project_(project) {
  // The base class is default constructed and the window is made here, so nothing above this line
  // may use it as a window. CreateControls needs it as the parent.
  wxPanel::Create(parent, pageId, wxDefaultPosition, size, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
}

FormatOrganization::~FormatOrganization() = default;

void FormatOrganization::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  auto* organization = new wxStaticBoxSizer(wxVERTICAL, this, "Organization");
  organizationSizer_ = organization;
  column->Add(organization, 1, wxEXPAND | wxALL, three);
  wxWindow* organizationBox = organization->GetStaticBox();

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  organization->Add(listRow, 1, wxEXPAND, 0);
  codeList = new FieldListCtrl(organizationBox, codeListId, wxDefaultPosition, FromDIP(wxSize(67, 62)),
                               wxBORDER_THEME | wxTAB_TRAVERSAL);
  listRow->Add(codeList, 1, wxEXPAND | wxALL, three);

  auto* gantt = new wxStaticBoxSizer(wxVERTICAL, organizationBox, "Gantt Formatting");
  organization->Add(gantt, 0, wxEXPAND | wxALL, three);
  ganttBox = gantt->GetStaticBox();
  ganttSizer_ = gantt;
  // The radio buttons and check boxes, whose texts never change, take the
  // sizes they measured on a page made before (kept_control_sizes.hpp).
  auto measuredOnce = [](std::string_view name, wxWindow& parent, auto make) {
    // A kept size equal to wxDefaultSize means none has been stored yet: the control then measures
    // itself and its size is stored under this name. Later controls of that name are made at the
    // stored size.
    const wxSize kept = kept_control_size(name, parent);
    auto* control = make(kept);
    if (kept == wxDefaultSize) {
      keep_control_size(name, parent, control->GetEffectiveMinSize());
    }
    return control;
  };
  auto radio = [&](std::string_view name, int id, const char* text, long style = 0) {
    return measuredOnce(name, *ganttBox, [&](const wxSize& size) {
      return new wxRadioButton(ganttBox, id, text, wxDefaultPosition, size, style);
    });
  };
  auto check = [&](std::string_view name, wxWindow* box, int id, const char* text, long style = 0) {
    return measuredOnce(name, *box, [&](const wxSize& size) {
      return new wxCheckBox(box, id, text, wxDefaultPosition, size, style);
    });
  };
  // wxRB_GROUP opens a new group here. The radio buttons made after it without that style join the
  // group, so the order of creation matters.
  alwaysRadio = radio("format organization always", alwaysId, "Always show group summary cells", wxRB_GROUP);
  rolledUpRadio =
      radio("format organization rolled up", rolledUpId, "Show group summary cells when group is rolled up");
  neverRadio = radio("format organization never", neverId, "Never show group summary cells");
  // A hidden fourth member of the group. Selecting it clears the three visible buttons, which is
  // how a state with no choice is shown.
  noSummaryRadio = radio("format organization no summary", wxID_ANY, "");
  noSummaryRadio->Hide();
  noSummaryRadio->SetValue(true);
  headingsCheck = check("format organization headings", ganttBox, headingsId, "Extend group headings through diagram");
  for (wxWindow* window : std::initializer_list<wxWindow*>{alwaysRadio, rolledUpRadio, neverRadio, headingsCheck}) {
    gantt->Add(window, 0, wxALL, three);
  }

  auto* network = new wxStaticBoxSizer(wxVERTICAL, organizationBox, "Network Diagram Formatting");
  organization->Add(network, 0, wxEXPAND | wxALL, three);
  networkBox = network->GetStaticBox();
  networkSizer_ = network;
  labelsCheck = check("format organization labels", networkBox, labelsId, "Group Labels", wxCHK_2STATE);
  outlinesCheck = check("format organization outlines", networkBox, outlinesId, "Group Outlines", wxCHK_2STATE);
  backgroundsCheck =
      check("format organization backgrounds", networkBox, backgroundsId, "Group Backgrounds", wxCHK_2STATE);
  for (wxCheckBox* check : {labelsCheck, outlinesCheck, backgroundsCheck}) {
    network->Add(check, 0, wxALL, three);
  }
}

// Makes the page show the given layout. A layout without code options is ignored, and the page
// then keeps what it showed before.
void FormatOrganization::synchronize(tvx::Layout& layout) {
  CodeOptions* codeOptions = get_code_options(&layout);
  if (codeOptions == nullptr) {
    return;
  }
  // Runs before the options are copied, so the pending copy starts from the synchronized list.
  codeOptions->synchronize();
  Pending fresh;
  fresh.layout = &layout;
  fresh.codeOptions = codeOptions;
  fresh.options = codeOptions->options();
  // Replaces the whole pending state, which drops edits made for an earlier showing. It has to
  // come before setListControl, which builds the rows from it.
  pending = std::move(fresh);
  setListControl();
  // The rows widen the list: the page asks for what it now needs.
  SetMinSize(GetSizer()->GetMinSize());

  auto* network = dynamic_cast<NetworkLayout*>(&layout);
  // Shows the network box for a network layout and hides it for others. The Gantt box below is
  // treated alike, so a layout of neither kind shows just the code list.
  organizationSizer_->Show(networkSizer_, network != nullptr, true);
  if (network != nullptr) {
    labelsCheck->SetValue(network->network_labels_visible);
    outlinesCheck->SetValue(network->network_outlines_visible);
    backgroundsCheck->SetValue(network->network_backgrounds_visible);
  }
  auto* gantt = dynamic_cast<GanttLayout*>(&layout);
  organizationSizer_->Show(ganttSizer_, gantt != nullptr, true);
  if (gantt != nullptr) {
    // A stored 0, 1 or 2 selects the radio button at that position. Another number, say 5, selects
    // the hidden button, and groupSummaryCells then returns nullopt instead of a made-up choice.
    const std::optional<int> button = format_organization_summary_button(gantt->group_summary_cells);
    wxRadioButton* radios[] = {alwaysRadio, rolledUpRadio, neverRadio};
    (button ? radios[*button] : noSummaryRadio)->SetValue(true);
    // Only a stored 1 counts as on. Other numbers show as unchecked.
    headingsCheck->SetValue(gantt->group_headings == 1);
  }
  Layout();
}

// Gives nullopt while the hidden button is the selected one, since the three visible buttons are
// then all off.
std::optional<std::int32_t> FormatOrganization::groupSummaryCells() const {
  return format_organization_summary_cells(alwaysRadio->GetValue(), rolledUpRadio->GetValue(), neverRadio->GetValue());
}

// Connects the three row events of one id to this panel. Control ids start again from the same
// number with each filling of the list, so an id comes round many times. Those below boundUpTo_
// are connected already, and connecting them again would run the handlers twice for one click.
void FormatOrganization::bindRowId(int id) {
  if (id < boundUpTo_) {
    return;
  }
  // Ids are handed out in order, so the next unbound one is always this.
  Bind(wxEVT_BUTTON, &FormatOrganization::OnFontClick, this, id);
  Bind(wxEVT_COLOURPICKER_CHANGED, &FormatOrganization::OnColorChanged, this, id);
  Bind(wxEVT_CHECKBOX, &FormatOrganization::OnShownClick, this, id);
  boundUpTo_ = id + 1;
}

// Brings the rows in line with the pending options. With nothing pending it empties the list and
// the remembered options together, because updateRowsInPlace requires the two to have the same
// length.
void FormatOrganization::setListControl() {
  if (!pending) {
    codeList->clearRows();
    listedOptions_.clear();
    return;
  }
  codeList->setColumnDefinitions({{"Code", "Code", true, 0, 1, -1},
                                  {"Font Face", "Font", true, 2, 1, -1},
                                  {"Font", "", false, 1, 1, -1},
                                  {"Color", "Color", false, 1, 3, 70},
                                  {"Shown", "Shown", false, 1, 1, 70}});
  // Restarting the ids lets rebuilt rows use ids that are already bound.
  pending->nextControlId = firstRowControlId;
  const Storepoint* storepoint = pending->layout != nullptr ? pending->layout->getStorepoint() : nullptr;
  std::vector<ListedRow> rows;
  for (std::size_t index = 0; index < pending->options.size(); ++index) {
    const CodeOption& option = pending->options[index];
    const ActivityCode* code = storepoint != nullptr ? storepoint->getActivityCode(option.code) : nullptr;
    // An option whose code the storepoint does not know, or any option when there is no
    // storepoint, gets no row but stays in the pending options. The rows keep option positions,
    // not row numbers: with options 0, 1 and 2 and an unknown code at 1, the two rows carry 0 and
    // 2.
    if (code == nullptr) {
      TVX_LOG_ERROR("Could not lookup activity code '{}'", boost::uuids::to_string(option.code));
      continue;
    }
    rows.push_back({index, code});
  }
  // Making the controls costs most of a showing: rows of the same codes are
  // kept and given the values.
  if (!updateRowsInPlace(rows)) {
    codeList->clearRows();
    listedOptions_.clear();
    // Lives until the end of this block and so spans all the addOptionRow calls, while the Layout
    // call below comes after it is gone.
    const FieldListCtrl::DeferredLayout once(*codeList);
    // Shared by the rows of this filling: the first row measures its font button and check box,
    // and the following rows take over those sizes.
    RowMeasures measures;
    for (const ListedRow& listed : rows) {
      addOptionRow(listed, measures);
    }
  }
  codeList->Layout();
}

// Makes the controls of one row and connects their events. The panel is passed as parent, and the
// list takes each control through setControl under its column's name.
void FormatOrganization::addOptionRow(const ListedRow& listed, RowMeasures& measures) {
  const CodeOption& option = pending->options[listed.index];
  // One row per option, keyed by the code's uuid: two codes of one name
  // keep a row each.
  FieldListCtrl::Row& row = codeList->addRow(boost::uuids::to_string(option.code));
  // Must stay a std::size_t, because optionOf reads it back with an any_cast to exactly that type.
  // Another integer type would leave the row's controls without effect.
  row.setData(listed.index);
  row.setControl("Code", make_row_text(this, wxString::FromUTF8(listed.code->name())));
  auto* face = make_row_text(this, drawn_font_face_text(option.font));
  // Starts from the panel's own font and changes the face alone, so the sample keeps the size of
  // the surrounding text.
  wxFont faceFont = GetFont();
  faceFont.SetFaceName(wxString::FromUTF8(std::string(option.font.face())));
  face->SetFont(faceFont);
  fit_row_text(*face);
  row.setControl("Font Face", face);
  // Each row uses three ids in a row, for font, colour and shown. updateRowsInPlace advances by
  // the same three, so a fourth control here would need a change there as well.
  const int fontId = pending->nextControlId++;
  place_measured(row, "Font", new FontButton(this, fontId, wxDefaultPosition, row_control_made_size), measures.font);
  const int colourId = pending->nextControlId++;
  row.setControl("Color", new ColorButton(this, colourId, option.color, wxDefaultPosition, wxSize(40, 22), 0,
                                          wxDefaultValidator, "color_button"));
  const int shownId = pending->nextControlId++;
  auto* shown = new wxCheckBox(this, shownId, " ", wxDefaultPosition, row_control_made_size);
  // Set before the events are bound. SetValue sends no checkbox event in any case, so filling a
  // row does not reach OnShownClick.
  shown->SetValue(option.shown);
  place_measured(row, "Shown", shown, measures.shown);
  for (int id : {fontId, colourId, shownId}) {
    bindRowId(id);
  }
  // Appended once per row, so that entry i belongs to row i.
  listedOptions_.push_back(option);
}

// Tries to reuse the present rows and returns false, with nothing changed, when they do not fit.
// The two checks come before the first write for that reason: the caller can then clear the list
// and build it anew.
bool FormatOrganization::updateRowsInPlace(const std::vector<ListedRow>& rows) {
  if (rows.size() != codeList->rowCount() || rows.size() != listedOptions_.size()) {
    return false;
  }
  for (unsigned i = 0; i < rows.size(); ++i) {
    // Compares the codes position by position. The same codes in another order also fail here and
    // lead to a rebuild.
    if (codeList->rowIndexId(i) != boost::uuids::to_string(pending->options[rows[i].index].code)) {
      return false;
    }
  }
  codeList->clearSelection();
  for (unsigned i = 0; i < rows.size(); ++i) {
    const CodeOption& option = pending->options[rows[i].index];
    CodeOption& listed = listedOptions_[i];
    FieldListCtrl::Row& row = codeList->row(codeList->rowIndexId(i));
    // The row may stand for another position than before, for instance when an option without a
    // known code has come in ahead of it, so the stored index is written again.
    row.setData(rows[i].index);
    if (auto* name = dynamic_cast<wxStaticText*>(row.control("Code"))) {
      const wxString label = wxString::FromUTF8(rows[i].code->name());
      // Setting and measuring a text costs time, so an unchanged name is left as it is.
      if (name->GetLabel() != label) {
        name->SetLabel(label);
        fit_row_text(*name);
      }
    }
    if (auto* face = dynamic_cast<wxStaticText*>(row.control("Font Face")); face != nullptr && !(listed.font == option.font)) {
      face->SetLabel(drawn_font_face_text(option.font));
      wxFont faceFont = GetFont();
      faceFont.SetFaceName(wxString::FromUTF8(std::string(option.font.face())));
      face->SetFont(faceFont);
      fit_row_text(*face);
    }
    // Compared with the colour the button holds now, so a colour picked since the last filling is
    // replaced by the pending one too.
    if (auto* colour = dynamic_cast<ColorButton*>(row.control("Color")); colour != nullptr && !(colour->color() == option.color)) {
      colour->setColor(option.color);
    }
    if (auto* shown = dynamic_cast<wxCheckBox*>(row.control("Shown"))) {
      shown->SetValue(option.shown);
    }
    // No controls are made here, but the counter ends where a rebuild would have left it: three
    // rows advance it by nine.
    pending->nextControlId += 3;
    listed = option;
  }
  // New texts can change the width the list needs, and its cached best size would hide that from
  // the page's size request in synchronize.
  codeList->InvalidateBestSize();
  return true;
}

// Finds the pending option behind a row's control. It gives null for a null control, when nothing
// is pending, when the control is in no row and when the stored index is out of range. The pointer
// leads into the pending options and is no longer valid once synchronize replaces them.
CodeOption* FormatOrganization::optionOf(const wxWindow* control) {
  if (!pending || control == nullptr) {
    return nullptr;
  }
  try {
    const FieldListCtrl::ControlLocation location = codeList->locateControl(control);
    // The pointer form of any_cast returns null for another type instead of throwing, so the test
    // below covers that case.
    const auto* index = std::any_cast<std::size_t>(&codeList->row(location.rowId).data());
    return index != nullptr && *index < pending->options.size() ? &pending->options[*index] : nullptr;
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

// Changes the pending copy only. An event whose source is not a window gives a null pointer, which
// optionOf turns down.
void FormatOrganization::OnShownClick(wxCommandEvent& event) {
  if (CodeOption* option = optionOf(dynamic_cast<wxWindow*>(event.GetEventObject()))) {
    option->shown = event.IsChecked();
  }
}

void FormatOrganization::OnColorChanged(wxColourPickerEvent& event) {
  auto* button = dynamic_cast<ColorButton*>(event.GetEventObject());
  // A source that is no ColorButton makes the pointer null. optionOf then returns null as well, so
  // the button is not read in that case.
  if (CodeOption* option = optionOf(button)) {
    option->color = button->color();
  }
  // Skipping the event lets further handlers see the colour change too.
  event.Skip();
}

// Lets the user pick a font and colour for one row and stores both in the pending option.
// Cancelling leaves the option and the row as they were.
void FormatOrganization::OnFontClick(wxCommandEvent& event) {
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  CodeOption* option = optionOf(source);
  if (option == nullptr) {
    return;
  }
  wxFontData data;
  data.SetInitialFont(to_wxFont(option->font));
  // Turns a colour part from the range 0 to 1 into a byte, rounding to the nearest: 1.0 gives 255
  // and 0.5 gives 128, from 127.5. A value outside that range would not fit the byte.
  auto channel = [](float value) { return static_cast<unsigned char>(std::lround(value * 255.0f)); };
  data.SetColour(wxColour(channel(option->font_color.red), channel(option->font_color.green),
                          channel(option->font_color.blue), channel(option->font_color.alpha)));
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  // A dialog that came back without a font changes nothing.
  if (!chosen.IsOk()) {
    return;
  }
  option->font = to_font(chosen);
  option->font_color = to_color(dialog.GetFontData().GetColour());
  // optionOf has already located this control above, so the lookup is repeated here without a try
  // block.
  const FieldListCtrl::ControlLocation location = codeList->locateControl(source);
  auto* face = dynamic_cast<wxStaticText*>(codeList->row(location.rowId).control("Font Face"));
  // The option already holds the new font at this point. What is skipped is just the update of the
  // row's text.
  if (face == nullptr) {
    TVX_LOG_WARN("Could not find font face static text control");
    return;
  }
  face->SetLabel(drawn_font_face_text(chosen.GetFaceName()));
  fit_row_text(*face);
  // The new face name may be wider or narrower than the old one, so the columns are laid out
  // again.
  codeList->Layout();
}

} // namespace tvx::ui::wx
