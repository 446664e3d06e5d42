/*
 * Shows a box for each activity code, with a check box for its visibility and a combo for its
 * value, and writes edits back to the selected activities. syncCodes builds the boxes from the
 * layout's code options; syncToSelection then fills the combos and notes the values in lastShown_;
 * applyChanges reads the combos, compares them with lastShown_ and passes differences to the host.
 * Layout and selection are asked from the host at each step. The rows stay sorted by code, because
 * lookups are binary searches, while the boxes appear in the order of the options.
 */
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

constexpr int code_selector_scroll_mode = 2;
// One step of the pane's vertical scrolling, in DIP.
constexpr int code_selector_scroll_step = 8;
constexpr ViewUpdateFlags code_visibility_hints = ReorganizeAll | RefreshAllWindows | ScrollToActivity;

// Synchronizes the options before reading them and returns a copy, so a caller can go on using the
// list when the layout's own options change. Without a layout or options the list is empty.
std::vector<CodeOption> active_code_options(tvx::Layout* layout) {
  CodeOptions* options = layout != nullptr ? get_code_options(layout) : nullptr;
  if (options == nullptr) {
    return {};
  }
  options->synchronize();
  return options->options();
}

// The one ordering of the rows: insertion and both lookups must use it, or the binary searches
// would miss rows.
bool uuid_bytes_less(const CodeCtrl& row, const boost::uuids::uuid& code) { return row.code < code; }

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CodeCombo, wxComboBox)
  EVT_KEY_DOWN(CodeCombo::onKeyDown)
  EVT_COMBOBOX(wxID_ANY, CodeCombo::onComboBox)
  EVT_TEXT_ENTER(wxID_ANY, CodeCombo::onTextEnter)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CodeShownCheckBox, wxCheckBox)
  EVT_KEY_DOWN(CodeShownCheckBox::onKeyDown)
  EVT_CHECKBOX(wxID_ANY, CodeShownCheckBox::onCheckBox)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(ActivityCodeSelector, wxScrolledWindow)
  EVT_KEY_DOWN(ActivityCodeSelector::onKeyDown)
  EVT_CLOSE(ActivityCodeSelector::onClose)
  EVT_ACTIVATE(ActivityCodeSelector::onActivate)
  EVT_SIZE(ActivityCodeSelector::onSize)
  EVT_MOUSEWHEEL(ActivityCodeSelector::onMouseWheel)
  EVT_CHILD_FOCUS(ActivityCodeSelector::onChildFocus)
wxEND_EVENT_TABLE()
// clang-format on

CodeCombo::CodeCombo(ActivityCodeSelector* selector, ActivityCodeSelectorHost* host, wxWindow* parent,
                     const wxString& value)
    : WholeItemComboBox(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxTE_PROCESS_ENTER,
                        wxDefaultValidator, "comboBox"),
      host_(host), selector_(selector) {}

void CodeCombo::onKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    // The key is not skipped, so the combo itself never handles Escape.
    host_->requestActivityEditorRevert();
    return;
  }
  event.Skip();
}

void CodeCombo::onComboBox(wxCommandEvent& event) {
  // The chosen text has to be in the combo before applyChanges, which reads it back with GetValue.
  SetValue(event.GetString());
  selector_->applyChanges(false);
}

// Enter arrives as this event because the combo is created with wxTE_PROCESS_ENTER.
void CodeCombo::onTextEnter(wxCommandEvent&) { selector_->applyChanges(false); }

CodeShownCheckBox::CodeShownCheckBox(ActivityCodeSelector* selector, ActivityCodeSelectorHost* host,
                                     const boost::uuids::uuid&, wxWindow* parent, const wxString& label)
    : wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check"),
      host_(host), selector_(selector) {}

void CodeShownCheckBox::onKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    // Enter commits value edits made in the combos; when there are none, applyChanges returns
    // before it looks at the check boxes.
    selector_->applyChanges(false);
    return;
  case WXK_ESCAPE:
    host_->requestActivityEditorRevert();
    return;
  default:
    event.Skip();
  }
}

// Ticking a box changes no code value, so hasChanges alone would stop the update; passing true
// gets past that test.
void CodeShownCheckBox::onCheckBox(wxCommandEvent&) { selector_->applyChanges(true); }

// ---- CodeCtrl ----

void CodeCtrl::create(ActivityCodeSelector& selector, ActivityCodeSelectorHost& host,
                      const ActivityCode& activityCode) {
  // Destroying the outer panel takes the widgets inside it along, so a row can be created again in
  // place.
  if (outer != nullptr) {
    outer->Destroy();
  }
  outer = new wxPanel(&selector, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  outer->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
  outerSizer = new wxBoxSizer(wxHORIZONTAL);
  outer->SetSizer(outerSizer);
  inner = new wxPanel(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  // The one-pixel margin lets the outer panel's colour show around the inner one as a frame.
  outerSizer->Add(inner, 1, wxEXPAND | wxALL, 1);
  innerSizer = new wxBoxSizer(wxHORIZONTAL);
  inner->SetSizer(innerSizer);

  wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  // Stays unset when the code has no option, which leaves the check box its default text colour.
  wxColour text;
  for (const CodeOption& option : active_code_options(host.activeLayout())) {
    if (option.code == code) {
      background = to_wxColour(option.color);
      text = to_wxColour(option.font_color);
      break;
    }
  }
  inner->SetBackgroundColour(background);

  check = new CodeShownCheckBox(&selector, &host, code, inner, wxString::FromUTF8(activityCode.name()));
  check->SetForegroundColour(text);
  innerSizer->Add(check, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  combo = new CodeCombo(&selector, &host, inner, wxEmptyString);
  innerSizer->Add(combo, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  for (wxWindow* window : {static_cast<wxWindow*>(outer), static_cast<wxWindow*>(inner),
                           static_cast<wxWindow*>(check), static_cast<wxWindow*>(combo)}) {
    // Sends the wheel to the pane from wherever the pointer is in the box; otherwise turning it
    // over a combo could change the chosen value instead of scrolling.
    window->Bind(wxEVT_MOUSEWHEEL, &ActivityCodeSelector::onMouseWheel, &selector);
  }
}

bool CodeCtrl::destroy() {
  bool all = true;
  // Children go before their parents: destroying the outer panel first would leave the other three
  // pointers dangling.
  for (wxWindow* window : {static_cast<wxWindow*>(combo), static_cast<wxWindow*>(check),
                           static_cast<wxWindow*>(inner), static_cast<wxWindow*>(outer)}) {
    // Destroy stands before "all" in the condition so that it runs even after an earlier failure.
    // A null window counts as a failure.
    all = window != nullptr && window->Destroy() && all;
  }
  combo = nullptr;
  check = nullptr;
  inner = nullptr;
  outer = nullptr;
  return all;
}

// Leaves the combo alone when its items already match the code, since refilling and measuring a
// long list is slow.
void CodeCtrl::setValues(const ActivityCode& activityCode) {
  std::vector<std::string> items;
  items.reserve(combo->GetCount());
  for (unsigned i = 0; i < combo->GetCount(); ++i) {
    items.push_back(combo->GetString(i).utf8_string());
  }
  if (code_combo_items_match(items, activityCode)) {
    return;
  }
  wxArrayString shown;
  for (const std::string& item : code_combo_items(activityCode)) {
    shown.push_back(wxString::FromUTF8(item));
  }
  combo->Clear();
  // Given to the toolkit as the list first opens or takes a key.
  combo->holdItems(shown);
  combo->SetMinSize(wxDefaultSize);
  // The cached best size was measured for the old items.
  combo->InvalidateBestSize();
  // Both sides are fixed here: with either left open every layout of the
  // pane would ask the combo's best size again, which measures the text of
  // every item each time the toolkit drops its cached one.
  const int widest = combo->FromDIP(code_combo_widest);
  // The best size measures every item; a value whose text alone is as wide
  // as the cap settles the width, and the height does not depend on it.
  // The longest text is the likeliest such value.
  const auto longest = std::max_element(shown.begin(), shown.end(), [](const wxString& a, const wxString& b) {
    return a.length() < b.length();
  });
  if (longest != shown.end() && combo->GetTextExtent(*longest).GetWidth() >= widest) {
    combo->SetMinSize(wxSize(widest, combo->GetSizeFromTextSize(widest).GetHeight()));
    return;
  }
  const wxSize best = combo->GetBestSize();
  // With a cap of, say, 200 pixels, a best width of 150 is kept and one of 260 becomes 200.
  combo->SetMinSize(wxSize(std::min(best.GetWidth(), widest), best.GetHeight()));
}

void CodeCtrl::setColours(const Color& colour, const Color& fontColour) {
  inner->SetBackgroundColour(to_wxColour(colour));
  check->SetForegroundColour(to_wxColour(fontColour));
}

// ---- ActivityCodeSelector ----

ActivityCodeSelector::ActivityCodeSelector(ActivityCodeSelectorHost& host, wxWindow* parent, const wxString& name)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL, name),
      host_(host) {
  // Boxes run from left to right and wrap at the pane's width; the last box of a line takes the
  // width left over.
  sizer_ = new wxWrapSizer(wxHORIZONTAL, wxEXTEND_LAST_ON_EACH_LINE | wxREMOVE_LEADING_SPACES);
  SetSizer(sizer_);
  // The size handler lays the boxes out at the pane's width: the scrolled
  // area's own sizing would take the width the boxes ask on one line.
  SetAutoLayout(false);
  // A horizontal rate of 0 turns sideways scrolling off, which suits boxes that wrap.
  SetScrollRate(0, FromDIP(code_selector_scroll_step));
  if (const wxAcceleratorTable* accelerators = host_.acceleratorTable()) {
    SetAcceleratorTable(*accelerators);
  }
}

// lower_bound gives the first row not below the code, which may be another code's row, hence the
// equality test. The iterator holds only until a row is inserted or erased.
std::vector<CodeCtrl>::iterator ActivityCodeSelector::findRow(const boost::uuids::uuid& code) {
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), code, uuid_bytes_less);
  return found != rows_.end() && found->code == code ? found : rows_.end();
}

// The pointer leads into rows_ and must not be kept across syncCodes or clearCodes.
const CodeCtrl* ActivityCodeSelector::row(const boost::uuids::uuid& code) const {
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), code, uuid_bytes_less);
  return found != rows_.end() && found->code == code ? &*found : nullptr;
}

// Brings the boxes in line with the layout's options and the code library, keeping the widgets of
// codes that remain. A hidden pane does nothing and leaves its synced state alone, so the first
// call after it is shown catches up.
void ActivityCodeSelector::syncCodes() {
  if (!IsShown()) {
    return;
  }
  tvx::Layout* layout = host_.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  const std::vector<CodeOption> options = active_code_options(layout);

  // Nothing is rebuilt while the library and the options stay as they were.
  std::vector<RowSource> sources;
  sources.reserve(options.size());
  for (const CodeOption& option : options) {
    RowSource source{option.code, false, option.shown, option.color, option.font_color, {}, {}};
    // A code missing from the library is recorded with found left false, so its later appearance
    // counts as a change and triggers a rebuild.
    if (const ActivityCode* code = storepoint != nullptr ? storepoint->findActivityCode(option.code) : nullptr) {
      source.found = true;
      source.name = code->name();
      source.items = code_combo_items(*code);
    }
    sources.push_back(std::move(source));
  }
  const bool noCodes = storepoint == nullptr || storepoint->activityCodes().empty();
  // synced_ is tested as well because clearCodes removes the rows but leaves the remembered
  // sources in place.
  if (synced_ && syncedStorepoint_ == storepoint && syncedSources_ == sources && syncedNoCodes_ == noCodes) {
    return;
  }
  ++rebuilds_;

  // Nothing is drawn until Thaw, so the half-built state is not seen.
  Freeze();
  // Empties the sizer but keeps the windows. They are added again below in option order, which may
  // have changed.
  sizer_->Clear(false);
  for (const CodeOption& option : options) {
    const ActivityCode* code = storepoint != nullptr ? storepoint->findActivityCode(option.code) : nullptr;
    if (code == nullptr) {
      TVX_LOG_INFO("Could not look up activity code '{}' from code options", cached_uuid_to_string(option.code));
      TVX_LOG_ERROR("Could not look up activity code from code options");
      continue;
    }
    auto found = findRow(option.code);
    if (found == rows_.end()) {
      // Inserting may move other rows in memory. The widgets refer to the selector and the host,
      // not to their row, so their handlers keep working.
      found = rows_.insert(std::lower_bound(rows_.begin(), rows_.end(), option.code, uuid_bytes_less),
                           CodeCtrl(option.code));
      // create looks up the option's colours itself; only rows that already exist need setColours.
      found->create(*this, host_, *code);
      found->setValues(*code);
    } else {
      found->setValues(*code);
      found->setColours(option.color, option.font_color);
      // A renamed code keeps its row.
      const wxString name = wxString::FromUTF8(code->name());
      if (found->check->GetLabel() != name) {
        found->check->SetLabel(name);
      }
    }
    // SetValue sends no check box event, so this does not lead back into applyChanges.
    found->check->SetValue(option.shown);
    sizer_->Add(found->outer, 1, wxEXPAND | wxALL, 3);
  }
  // Removes rows whose code is no longer among the options. erase returns the next row, so the
  // iterator advances only when a row is kept.
  for (auto row = rows_.begin(); row != rows_.end();) {
    const bool offered = std::any_of(options.begin(), options.end(),
                                     [&](const CodeOption& option) { return option.code == row->code; });
    if (offered) {
      ++row;
    } else {
      row->destroy();
      row = rows_.erase(row);
    }
  }
  if (noCodes_ != nullptr) {
    noCodes_->Destroy();
    noCodes_ = nullptr;
  }
  if (noCodes) {
    noCodes_ = new wxStaticText(this, wxID_ANY, "No codes", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer_->Add(noCodes_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  }
  fitToWidth();
  Thaw();

  synced_ = true;
  syncedStorepoint_ = storepoint;
  syncedSources_ = std::move(sources);
  syncedNoCodes_ = noCodes;
}

void ActivityCodeSelector::clearCodes() {
  for (CodeCtrl& row : rows_) {
    row.destroy();
  }
  rows_.clear();
  if (noCodes_ != nullptr) {
    noCodes_->Destroy();
    noCodes_ = nullptr;
  }
  // Makes the next syncCodes rebuild even if the library and options are unchanged.
  synced_ = false;
}

// Fills each combo from the values the selection holds and remembers, for hasChanges, the codes
// that have exactly one.
void ActivityCodeSelector::setSelectedCodeValues(const SelectionCodeValues& values) {
  ShownCodeValues shown;
  tvx::Layout* layout = host_.activeLayout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  for (CodeCtrl& row : rows_) {
    const auto held = values.find(row.code);
    // A code with several values stays out: its combo is left empty, getSelectedActivityCodes
    // passes over empty combos, and so neither side of the later comparison mentions it.
    if (held != values.end() && held->second.size() == 1) {
      shown.emplace(row.code, *held->second.begin());
    }
    if (storepoint == nullptr) {
      continue;
    }
    const CodeComboText text = code_combo_text(*storepoint, row.code, held == values.end() ? nullptr : &held->second);
    switch (text.kind) {
    case CodeComboText::Kind::Unassigned:
      row.combo->SetStringSelection(wxString::FromUTF8(code_unassigned_text.data(), code_unassigned_text.size()));
      break;
    case CodeComboText::Kind::Mixed:
      row.combo->SetValue(wxEmptyString);
      break;
    case CodeComboText::Kind::Value: {
      const wxString name = wxString::FromUTF8(text.text);
      const int item = row.combo->FindString(name, false);
      // Selecting the item keeps the list in step with the text; a name that is not in the list is
      // set as plain text.
      if (item != wxNOT_FOUND) {
        row.combo->SetSelection(item);
      } else {
        row.combo->SetValue(name);
      }
      break;
    }
    case CodeComboText::Kind::Unknown:
      break;
    }
    // setValues caps the combo's width, so a long value may be cut off; the tooltip gives it in
    // full.
    const wxString whole = row.combo->GetValue();
    if (whole.empty()) {
      row.combo->UnsetToolTip();
    } else {
      row.combo->SetToolTip(whole);
    }
  }
  lastShown_ = std::move(shown);
}

void ActivityCodeSelector::syncToSelection() {
  tvx::Layout* layout = host_.activeLayout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  const std::vector<boost::uuids::uuid> selected = host_.selectedActivities();
  // With nothing selected the empty map makes each combo show the unassigned text. Without a
  // storepoint the combos are left as they are and only lastShown_ is emptied.
  setSelectedCodeValues(storepoint != nullptr && !selected.empty() ? selection_code_values(*storepoint, selected)
                                                                   : SelectionCodeValues{});
}

// Reads the combos as they stand, typed text included. A code missing from the result means "leave
// it alone", not "unassign it".
SelectedActivityCodes ActivityCodeSelector::getSelectedActivityCodes() {
  SelectedActivityCodes selected;
  tvx::Layout* layout = host_.activeLayout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  for (const CodeCtrl& row : rows_) {
    const std::string text = row.combo->GetValue().utf8_string();
    if (text.empty()) {
      continue;
    }
    const ActivityCode* code = storepoint != nullptr ? storepoint->findActivityCode(row.code) : nullptr;
    if (code == nullptr) {
      TVX_LOG_INFO("Could not look up code found in ActivityCodeSelector ({})", cached_uuid_to_string(row.code));
      TVX_LOG_ERROR("Could not look up code found in ActivityCodeSelector");
      continue;
    }
    read_code_text(*code, text, selected);
  }
  return selected;
}

// Closes any list still open and forgets the shown values until setSelectedCodeValues records them
// again.
void ActivityCodeSelector::dropPending() {
  for (CodeCtrl& row : rows_) {
    if (row.combo != nullptr) {
      row.combo->Dismiss();
    }
  }
  lastShown_.clear();
}

bool ActivityCodeSelector::hasChanges() { return has_code_changes(getSelectedActivityCodes(), lastShown_); }

// Commits value edits first and visibility second, as one deferred update. Without a value change
// it goes on only when a check box asked for it.
void ActivityCodeSelector::applyChanges(bool fromCheckBox) {
  if (!IsShown()) {
    return;
  }
  if (!hasChanges() && !fromCheckBox) {
    return;
  }
  // Paired with flushPendingUpdate at the end; a return added in between would leave the updates
  // deferred.
  host_.deferUpdates();
  tvx::Layout* layout = host_.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;

  // Read before submitting, because syncPanesToSelection may refill the combos.
  const SelectedActivityCodes selected = getSelectedActivityCodes();
  const std::vector<boost::uuids::uuid> activities = host_.selectedActivities();
  if (storepoint != nullptr) {
    // The loop only looks for a first activity whose codes differ. If the second of three does,
    // all three are submitted in one call and the loop stops; if none does, nothing is submitted.
    for (const boost::uuids::uuid& activity : activities) {
      if (holds_exactly(storepoint->getAssignedCodes(activity), selected)) {
        continue;
      }
      if (host_.submitCodeAssignment(activities, selected) != 0) {
        host_.enableActivityEditor();
        // The lists are rebuilt before the values are filled in, so a value that was just created
        // can be found among the items.
        syncCodes();
        host_.syncPanesToSelection();
      }
      if (const std::optional<boost::uuids::uuid> focused = host_.focusedActivity()) {
        host_.scrollToActivity(*focused, code_selector_scroll_mode);
      }
      break;
    }
  }

  CodeOptions* options = layout != nullptr ? get_code_options(layout) : nullptr;
  if (!rows_.empty() && options != nullptr) {
    options->synchronize();
    // Changes are made on a copy and set once, so the document is reported as changed only when
    // some check box differs from its option.
    std::vector<CodeOption> copy = options->options();
    bool changed = false;
    for (const CodeCtrl& row : rows_) {
      const bool shown = row.check->GetValue();
      for (CodeOption& option : copy) {
        if (option.code == row.code && option.shown != shown) {
          option.shown = shown;
          changed = true;
        }
      }
    }
    if (changed) {
      options->setOptions(std::move(copy));
      host_.documentChanged(code_visibility_hints, "changing activity code visibility");
    }
  }

  // Moves the keyboard to the chart after an edit in a combo; focus on a check box stays where it
  // is.
  if (dynamic_cast<wxComboBox*>(wxWindow::FindFocus()) != nullptr) {
    host_.focusChartWindow();
  }
  host_.flushPendingUpdate();
}

void ActivityCodeSelector::onKeyDown(wxKeyEvent& event) { event.Skip(); }

void ActivityCodeSelector::onClose(wxCloseEvent& event) {
  // The veto keeps the window alive; the host hides the pane instead.
  event.Veto();
  host_.hideSelectorPane();
}

void ActivityCodeSelector::onActivate(wxActivateEvent& event) {
  syncCodes();
  event.Skip();
}

void ActivityCodeSelector::onSize(wxSizeEvent& event) {
  fitToWidth();
  event.Skip();
}

void ActivityCodeSelector::onMouseWheel(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0) {
    return;
  }
  // One notch towards the user, rotation -120 with delta 120 and three lines per action, gives 3
  // steps down, or 24 DIP. The event is not skipped, so the window under the pointer does not act
  // on it as well.
  const int lines = -event.GetWheelRotation() / event.GetWheelDelta() * std::max(event.GetLinesPerAction(), 1);
  int column = 0;
  int line = 0;
  GetViewStart(&column, &line);
  Scroll(-1, std::max(line + lines, 0));
}

// Scrolls the box that received the focus into view, as when the user tabs through the combos.
void ActivityCodeSelector::onChildFocus(wxChildFocusEvent& event) {
  event.Skip();
  wxWindow* box = event.GetWindow();
  // Climbs from the focused widget to the direct child of the pane, which is the whole box.
  while (box != nullptr && box->GetParent() != this) {
    box = box->GetParent();
  }
  int step_x = 0;
  int step_y = 0;
  GetScrollPixelsPerUnit(&step_x, &step_y);
  if (box == nullptr || step_y <= 0) {
    return;
  }
  // The box's place in the client area, which scrolling moves.
  const wxRect place = box->GetRect();
  const int height = GetClientSize().GetHeight();
  int column = 0;
  int line = 0;
  GetViewStart(&column, &line);
  if (place.GetTop() < 0 || place.GetHeight() > height) {
    // Rounds away from zero so that the top is fully shown: with steps of 8 pixels a top at -20
    // gives -2 - 1, three steps up, and ends at 4. A box taller than the pane also comes here,
    // since its top matters more than its bottom.
    Scroll(-1, line + place.GetTop() / step_y - (place.GetTop() % step_y != 0 ? 1 : 0));
  } else if (place.GetBottom() >= height) {
    // GetBottom is the last row inside the box, hence the + 1. In a pane 100 high a bottom at 109
    // overhangs by 10, which rounds up to two steps of 8.
    Scroll(-1, line + (place.GetBottom() + 1 - height + step_y - 1) / step_y);
  }
}

void ActivityCodeSelector::fitToWidth() {
  const int width = GetClientSize().GetWidth();
  // Without a usable width there is nothing to wrap to, so the sizer is just laid out.
  if (width <= 0) {
    sizer_->Layout();
    return;
  }
  // The order matters: the wrap sizer needs the width before CalcMin can give the height of the
  // wrapped lines, and that height sets the scroll range before Layout places the boxes.
  sizer_->InformFirstDirection(wxHORIZONTAL, width, -1);
  SetVirtualSize(width, sizer_->CalcMin().GetHeight());
  Layout();
}

} // namespace tvx::ui::wx
