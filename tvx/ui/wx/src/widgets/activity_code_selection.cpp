/*
 * Works out, without touching any widget, what each code's combo shows for the selected activities
 * and what its text means when read back. selection_code_values collects the values held per code
 * and code_combo_text reduces each set to a text; read_code_text goes the other way, and the
 * comparison functions tell whether anything has to be written. In both directions the nil UUID
 * stands for "unassigned".
 */
#include "tvx/ui/wx/widgets/activity_code_selection.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <vector>

namespace tvx::ui::wx {

SelectionCodeValues selection_code_values(const Storepoint& storepoint,
                                          std::span<const boost::uuids::uuid> activities) {
  const CodeAssignmentStore& store = storepoint.codeAssignments();
  SelectionCodeValues values;
  // Each activity's row, looked up once for all the codes.
  std::vector<CodeAssignmentStore::Row> rows;
  for (auto& [code, held] : store.distinctValuesOf(activities)) {
    auto& shown = values[code];
    shown = boost::container::flat_set<boost::uuids::uuid>(held.begin(), held.end());
    // An activity that holds no value of the code differs from those that
    // hold one: the nil UUID stands for it, so the selection shows as mixed
    // rather than as the value some of it holds (which confirming another
    // row would then give to all of it).
    if (rows.empty()) {
      rows.reserve(activities.size());
      for (const boost::uuids::uuid& activity : activities) rows.push_back(store.rowOf(activity));
    }
    const CodeAssignmentStore::Column column = store.columnOf(code);
    if (std::any_of(rows.begin(), rows.end(),
                    [&](CodeAssignmentStore::Row row) { return store.numberAt(column, row) == 0; })) {
      // One activity with value A and one without give {A, nil}, two entries, which
      // code_combo_text reports as Mixed.
      shown.insert(boost::uuids::uuid{});
    }
  }
  return values;
}

// A null set means the selection has no entry for the code. Unknown is returned after logging when
// the code or its value cannot be found, and the selector then leaves the combo as it is.
CodeComboText code_combo_text(const Storepoint& storepoint, const boost::uuids::uuid& code,
                              const boost::container::flat_set<boost::uuids::uuid>* values) {
  using Kind = CodeComboText::Kind;
  if (values == nullptr) {
    return {Kind::Unassigned, std::string(code_unassigned_text)};
  }
  if (values->size() != 1) {
    return {Kind::Mixed, {}};
  }
  const ActivityCode* found = storepoint.getActivityCode(code);
  if (found == nullptr) {
    TVX_LOG_INFO("Code '{}' not found while synchronizing Activity Code Selector.", cached_uuid_to_string(code));
    TVX_LOG_ERROR("Code not found while synchronizing Activity Code Selector.");
    return {Kind::Unknown, {}};
  }
  const boost::uuids::uuid& value = *values->begin();
  const ActivityCodeValue* named = found->getValue(value);
  if (named == nullptr) {
    TVX_LOG_INFO("Code Value '{}' not found while synchronizing Activity Code Selector.",
                 cached_uuid_to_string(value));
    TVX_LOG_ERROR("Code Value not found while synchronizing Activity Code Selector.");
    return {Kind::Unknown, {}};
  }
  if (value == found->noneUuid()) {
    return {Kind::Value, std::string(code_none_text)};
  }
  return {Kind::Value, value.is_nil() ? std::string(code_unassigned_text) : named->name()};
}

// Empty text records nothing, so a code shown as mixed is left alone. The two fixed texts are
// tested before the value names and win over a value of the same name. Text that matches nothing
// is kept as the name of a new value.
void read_code_text(const ActivityCode& code, std::string_view text, SelectedActivityCodes& selected) {
  if (text.empty()) {
    return;
  }
  if (text == code_unassigned_text) {
    selected.values[code.uuid()] = boost::uuids::uuid{};
  } else if (text == code_none_text) {
    selected.values[code.uuid()] = code.noneUuid();
  } else if (const ActivityCodeValue* value = code.findValue(text)) {
    selected.values[code.uuid()] = value->uuid();
  } else {
    selected.newValues[code.uuid()] = std::string(text);
  }
}

bool has_code_changes(const SelectedActivityCodes& selected, const ShownCodeValues& lastShown) {
  return !selected.newValues.empty() || selected.values != lastShown;
}

// Equal sizes plus a match for each assigned code prove the maps equal both ways. Assigned {A: 1}
// against selected {A: 1, B: 2} already fails on size.
bool holds_exactly(const CodeAssignmentMap& assigned, const SelectedActivityCodes& selected) {
  if (!selected.newValues.empty() || assigned.size() != selected.values.size()) {
    return false;
  }
  for (const auto& [code, value] : assigned) {
    const auto wanted = selected.values.find(code);
    if (wanted == selected.values.end() || wanted->second != value) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> code_combo_items(const ActivityCode& code) {
  std::vector<std::string> items;
  items.reserve(code.values().size() + 2);
  for (const ActivityCodeValue& value : code.values()) {
    items.push_back(value.name());
  }
  items.emplace_back(code_none_text);
  items.emplace_back(code_unassigned_text);
  return items;
}

// Expects the order made by code_combo_items: five values need seven items. The last two are the
// same for every code, so only their count is checked.
bool code_combo_items_match(const std::vector<std::string>& items, const ActivityCode& code) {
  if (items.size() != code.values().size() + 2) {
    return false;
  }
  for (std::size_t i = 0; i < code.values().size(); ++i) {
    if (items[i] != code.values()[i].name()) {
      return false;
    }
  }
  return true;
}

} // namespace tvx::ui::wx
