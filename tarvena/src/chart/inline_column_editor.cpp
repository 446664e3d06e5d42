/*
 * Edits one activity field in place, in a text control laid over the chart. beginEdit places the
 * control and records the activity, column and selection; Enter, Tab and loss of focus go through
 * apply, which parses the text and submits a command to the context, while Escape closes without
 * applying. The applying_ flag spans the work of apply, so that key, focus, cancel and begin calls
 * arriving meanwhile return at once. Text that cannot be applied beeps and leaves the editor open,
 * unless the focus was lost, in which case it closes.
 */
#include "tvx/app/chart/inline_column_editor.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/edit_activities_command.hpp"
#include "tvx/app/commands/edit_relationships_command.hpp"
#include "tvx/app/commands/relationship_gathering.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/pane_sync_hold.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_parser.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <utility>

#include <boost/functional/hash.hpp>

namespace tvx::app {
namespace {

// Guards inline_editor_beep, which is replaced and copied only under this lock.
std::mutex inline_editor_beep_mutex;
std::function<void()> inline_editor_beep;

// Clears a flag on every way out of apply.
class InlineApplyingScope {
public:
  // Refers to the caller's flag, which must outlive the scope. The destructor writes false instead
  // of restoring an earlier value, so scopes on one flag must not nest; apply ensures this by
  // returning early while the flag is set.
  explicit InlineApplyingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~InlineApplyingScope() { flag_ = false; }
  InlineApplyingScope(const InlineApplyingScope&) = delete;
  InlineApplyingScope& operator=(const InlineApplyingScope&) = delete;

private:
  bool& flag_;
};

// Halves round away from zero: 12.5 gives 13 and -2.5 gives -3.
int inline_editor_round(double value) { return static_cast<int>(std::lround(value)); }

// Unwraps two nested variants and gives null if either holds another alternative. The result
// points into the tag, so it must not outlive it.
const ActivityDataTarget* inline_editor_target(const ColumnDataTag& tag) {
  const auto* plain = std::get_if<ActivityDataTag>(&tag);
  return plain != nullptr ? std::get_if<ActivityDataTarget>(plain) : nullptr;
}

} // namespace

bool inline_column_editor_accepts(const ColumnDataTag& tag) {
  return is_editable_data_tag(tag) && inline_editor_target(tag) != nullptr;
}

void set_inline_column_editor_beep(std::function<void()> beep) {
  const std::lock_guard lock(inline_editor_beep_mutex);
  inline_editor_beep = std::move(beep);
}

// The style flags ask for Tab and Enter to come to this control instead of serving dialog
// navigation, because onKeyDown acts on both.
InlineColumnEditor::InlineColumnEditor(GanttWindow* chart, CommandContext* context, GanttLayout* layout)
    : wxTextCtrl(chart, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxTE_PROCESS_ENTER,
                 wxDefaultValidator, wxASCII_STR("text")),
      context_(context), layout_(layout), chart_(chart) {
  Bind(wxEVT_KEY_DOWN, &InlineColumnEditor::onKeyDown, this);
  Bind(wxEVT_KILL_FOCUS, &InlineColumnEditor::onKillFocus, this);
}

InlineColumnEditor::~InlineColumnEditor() = default;

void InlineColumnEditor::beep() const {
  std::function<void()> sound;
  {
    // Copied under the lock but called after its release, so a sound that itself calls
    // set_inline_column_editor_beep does not deadlock.
    const std::lock_guard lock(inline_editor_beep_mutex);
    sound = inline_editor_beep;
  }
  if (sound) {
    sound();
  } else {
    wxBell();
  }
}

void InlineColumnEditor::beginEdit(double x, double y, double width, double height, const wxString& text,
                                   SelectionMode mode, const Activity* activity, const ColumnDataTag& column,
                                   const std::vector<Activity*>& selected) {
  if (applying_ || activity == nullptr) {
    return;
  }
  Font font = layout_->row_font;
  // Scales with the chart: 10 points at a zoom of 1.25 give 12.5, which rounds to 13.
  font.setPoints(inline_editor_round(font.points() * (chart_ != nullptr ? chart_->finalZoom() : 1.0)));
  SetFont(ui::wx::to_wxFont(font));
  // The control starts slightly above and left of the cell but never at a negative position. For y
  // 40.4 and height 18.6 the top is 40 - 2 = 38 and the height 19 + 2 = 21, so the bottom stays at
  // 59.
  Move(std::max(0, inline_editor_round(x) - 1), std::max(0, inline_editor_round(y) - 2));
  SetSize(inline_editor_round(width), inline_editor_round(height) + 2);

  long alignment = 0;
  if (const std::optional<ActivityDataTag> tag = activity_data_tag_of(column)) {
    DataContext context;
    context.activity = activity;
    context.project = context_ != nullptr ? context_->project() : nullptr;
    context.storepoint = layout_->getStorepoint();
    context.layout = layout_;
    switch (data_tag_alignment(*tag, context)) {
    case HAlign::Center: alignment = wxTE_CENTER; break;
    case HAlign::Right: alignment = wxTE_RIGHT; break;
    case HAlign::Left: break;
    }
  }
  const long style = GetWindowStyleFlag();
  // The control is reused between edits, so its old alignment bits are cleared first. Left leaves
  // alignment at 0, which also resets a control that was centred or right-aligned before.
  if ((style & (wxTE_CENTER | wxTE_RIGHT)) != alignment) {
    SetWindowStyleFlag((style & ~static_cast<long>(wxTE_CENTER | wxTE_RIGHT)) | alignment);
  }

  Show();
  SetFocus();
  SetValue(text);
  if (mode == CursorAtEnd) {
    SetInsertionPointEnd();
  } else if (mode == SelectAll) {
    // In wxWidgets the pair -1, -1 selects the whole text.
    SetSelection(-1, -1);
  }
  // Uuids are kept instead of pointers, so that apply looks the activities up again and notices
  // one that has gone in the meantime.
  activity_ = activity->getUuid();
  column_ = column;
  // Kept in the selection's order, each activity once.
  selection_.clear();
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> seen;
  for (const Activity* member : selected) {
    if (member != nullptr && seen.insert(member->getUuid()).second) {
      selection_.push_back(member->getUuid());
    }
  }
  if (chart_ != nullptr) {
    chart_->Refresh(true);
  }
}

void InlineColumnEditor::forgetEdit() {
  activity_.reset();
  column_.reset();
  selection_.clear();
}

// The edit is forgotten before the focus moves, so a focus loss caused by SetFocus or Hide finds
// no activity or column left to apply a second time.
void InlineColumnEditor::closeToChart() {
  forgetEdit();
  if (chart_ != nullptr) {
    chart_->SetFocus();
  }
  Hide();
}

// Looks the stored uuids up afresh, in selection order. Those the storepoint no longer finds are
// dropped, so the result may be shorter than selection_, and it is empty without a storepoint.
std::vector<Activity*> InlineColumnEditor::selectedActivities() const {
  std::vector<Activity*> activities;
  Storepoint* storepoint = layout_->getStorepoint();
  if (storepoint == nullptr) {
    return activities;
  }
  for (const boost::uuids::uuid& uuid : selection_) {
    if (Activity* activity = storepoint->getActivity(uuid)) {
      activities.push_back(activity);
    }
  }
  return activities;
}

// Returns true only when the text was accepted and the editor closed. False covers both refused
// text and having nothing to apply; onKeyDown moves on only after true.
bool InlineColumnEditor::apply() {
  if (applying_ || !IsShown() || !activity_ || !column_) {
    return false;
  }
  Storepoint* storepoint = layout_->getStorepoint();
  Activity* edited = storepoint != nullptr ? storepoint->getActivity(*activity_) : nullptr;
  if (edited == nullptr) {
    TVX_LOG_ERROR("Attempting to apply inline column editor changes to an activity that no longer exists");
    activity_.reset();
    cancelEdit();
    return false;
  }
  // Set only after the branch for a vanished activity, because cancelEdit does nothing while the
  // flag is up. It stays up through closeToChart, so the focus change there cannot start another
  // apply.
  const InlineApplyingScope scope(applying_);
  const ActivityDataTarget* target = inline_editor_target(*column_);
  bool applied = false;
  if (target != nullptr && *target == ActivityDataTarget::Predecessors) {
    applied = applyRelationships(*edited, true);
  } else if (target != nullptr && *target == ActivityDataTarget::Successors) {
    applied = applyRelationships(*edited, false);
  } else {
    applied = applyFields(*edited);
  }
  if (!applied) {
    beep();
    return false;
  }
  closeToChart();
  return true;
}

bool InlineColumnEditor::applyRelationships(Activity& edited, bool predecessors) {
  const ActivityDataTag tag{predecessors ? ActivityDataTarget::Predecessors : ActivityDataTarget::Successors};
  DataContext context;
  context.activity = &edited;
  context.project = context_ != nullptr ? context_->project() : nullptr;
  context.storepoint = layout_->getStorepoint();
  context.layout = layout_;
  const std::optional<ActivityData> value = activity_data_from_user_string(GetValue().utf8_string(), tag, context);
  const auto* predecessor_list = value ? std::get_if<std::vector<Predecessor>>(&*value) : nullptr;
  const auto* successor_list = value ? std::get_if<std::vector<Successor>>(&*value) : nullptr;
  // The parsed value must hold the list type of the asked direction; a failed parse leaves both
  // pointers null and ends here too.
  if (predecessors ? predecessor_list == nullptr : successor_list == nullptr) {
    return false;
  }
  // The edited activity first, then the selection, each once.
  std::vector<Activity*> targets{&edited};
  // The edited activity is often part of the selection: with A edited and B, A, C selected, the
  // targets become A, B, C.
  for (Activity* member : selectedActivities()) {
    if (std::find(targets.begin(), targets.end(), member) == targets.end()) {
      targets.push_back(member);
    }
  }
  std::vector<RelationshipChange> changes = predecessors
                                                ? gather_predecessor_relationships(targets, *predecessor_list)
                                                : gather_successor_relationships(targets, *successor_list);
  // Having no changes counts as success: nothing is submitted, and the editor closes without a
  // beep.
  if (context_ != nullptr && !changes.empty()) {
    context_->submit(std::make_unique<EditRelationshipsCommand>(std::move(changes), context_));
  }
  return true;
}

bool InlineColumnEditor::applyFields(Activity& edited) {
  const auto* tag = std::get_if<ActivityDataTag>(&*column_);
  if (tag == nullptr) {
    return false;
  }
  Storepoint* storepoint = layout_->getStorepoint();
  const std::string text = GetValue().utf8_string();
  // Parses the text in the context of the source but writes the value to the copy, so the live
  // activity is left for the submitted command to change.
  const auto parsed_into = [&](Activity& copy, const Activity& source) {
    DataContext context;
    context.activity = &source;
    context.project = context_ != nullptr ? context_->project() : nullptr;
    context.storepoint = storepoint;
    context.layout = layout_;
    const std::optional<ActivityData> value = activity_data_from_user_string(text, *tag, context);
    return value && activity_data_set(copy, storepoint, *tag, value, ActivityDataSetMode::Edit);
  };
  const std::vector<Activity*> selected = selectedActivities();
  // An identifier column takes the single-activity path even with several selected, so that one
  // typed identifier is not given to them all.
  if (selected.size() >= 2 && !is_identifier_data_tag(*column_)) {
    // A deque, because edits keeps pointers to its elements: emplace_back on a deque leaves
    // references valid, while a growing vector would move the copies.
    std::deque<Activity> copies;
    std::vector<std::pair<const Activity*, const Activity*>> edits;
    for (Activity* member : selected) {
      Activity& copy = copies.emplace_back(*member);
      if (parsed_into(copy, *member)) {
        edits.emplace_back(&copy, member);
      }
    }
    // Partial success is enough: if 2 of 5 selected activities refuse the text, the other 3 are
    // submitted. Only when all refuse does the edit fail.
    if (edits.empty()) {
      return false;
    }
    if (context_ != nullptr) {
      context_->submit(std::make_unique<EditActivitiesCommand>(edits, context_));
    }
    return true;
  }
  Activity copy = edited;
  if (!parsed_into(copy, edited)) {
    return false;
  }
  if (context_ != nullptr) {
    context_->submit(std::make_unique<ActivityManipCommand>(edited, copy, context_));
  }
  return true;
}

// Discards the edit without handing the focus to the chart, unlike closeToChart.
void InlineColumnEditor::cancelEdit() {
  if (applying_) {
    return;
  }
  Hide();
  forgetEdit();
  if (chart_ != nullptr) {
    chart_->Refresh(true);
  }
}

void InlineColumnEditor::onKeyDown(wxKeyEvent& event) {
  if (applying_) {
    return;
  }
  switch (event.GetKeyCode()) {
  case WXK_ESCAPE: closeToChart(); break;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER: {
    // Lives until the end of this case, so it spans both the apply and the move to the next
    // activity.
    const PaneSyncHold held(context_);
    if (apply() && context_ != nullptr) {
      context_->selectNext(false, false, true, true);
    }
    break;
  }
  case WXK_TAB:
  case WXK_NUMPAD_TAB: {
    // Copied first, since a successful apply clears column_ through closeToChart.
    const std::optional<ColumnDataTag> remembered = column_;
    if (apply() && remembered && chart_ != nullptr) {
      const std::vector<Column>& columns = layout_->columns().columns();
      const auto found = std::find_if(columns.begin(), columns.end(),
                                      [&](const Column& column) { return column.data == *remembered; });
      if (found != columns.end()) {
        const auto index = static_cast<std::size_t>(found - columns.begin());
        // There is no wrap-around: Shift+Tab in the first column and Tab in the last leave the
        // focused column as it is. The test for index > 0 also keeps the unsigned index - 1 from
        // wrapping.
        if (event.ShiftDown() && index > 0) {
          chart_->selection().setFocusedColumn(columns[index - 1].data);
        } else if (!event.ShiftDown() && index + 1 < columns.size()) {
          chart_->selection().setFocusedColumn(columns[index + 1].data);
        }
      }
    }
    break;
  }
  // Other keys are passed on so that the text control handles typing; the chart needs no refresh
  // for them.
  default: event.Skip(); return;
  }
  if (chart_ != nullptr) {
    chart_->Refresh(true);
  }
}

void InlineColumnEditor::onKillFocus(wxFocusEvent& event) {
  if (applying_) {
    return;
  }
  event.Skip();
  if (!editing()) {
    return;
  }
  // A refused text is dropped here, so that the editor does not stay open without the focus.
  if (!apply()) {
    closeToChart();
  }
  if (chart_ != nullptr) {
    chart_->Refresh(true);
  }
}

} // namespace tvx::app
