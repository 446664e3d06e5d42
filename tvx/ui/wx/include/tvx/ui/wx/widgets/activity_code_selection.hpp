#pragma once

// The window-free rules of the activity-code selector: what the selected
// activities hold of each code, what a code's combo shows for that, what
// the rows' texts ask for, and whether that differs from what was shown.

#include "tvx/core/activity_code/code_assignment.hpp"

#include <boost/container/flat_set.hpp>
#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {
class ActivityCode;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

inline constexpr std::string_view code_none_text = "<none>";
inline constexpr std::string_view code_unassigned_text = "<unassigned>";

using UuidHash = boost::hash<boost::uuids::uuid>;

// Per code, the distinct values the selected activities hold.
using SelectionCodeValues =
    std::unordered_map<boost::uuids::uuid, boost::container::flat_set<boost::uuids::uuid>, UuidHash>;

// Per code, the one value every selected activity holds (when they agree).
using ShownCodeValues = std::unordered_map<boost::uuids::uuid, boost::uuids::uuid, UuidHash>;

struct SelectedActivityCodes {
  // Value names typed into a combo that the code does not have.
  std::unordered_map<boost::uuids::uuid, std::string, UuidHash> newValues;
  // The nil UUID for "<unassigned>", the code's own "<none>" value, or the
  // UUID of the value with the typed or chosen name.
  std::unordered_map<boost::uuids::uuid, boost::uuids::uuid, UuidHash> values;
};

SelectionCodeValues selection_code_values(const Storepoint& storepoint,
                                          std::span<const boost::uuids::uuid> activities);

// What a code's combo shows for the values the selection holds.
struct CodeComboText {
  enum class Kind {
    Unassigned, // no selected activity holds a value: select "<unassigned>"
    Mixed,      // the activities disagree: an empty text
    Value,      // the one value's name
    Unknown,    // the code or the value is missing (logged): leave the combo
  };
  Kind kind = Kind::Unassigned;
  std::string text;
};

// `values` is null when the selection holds no value of the code.
CodeComboText code_combo_text(const Storepoint& storepoint, const boost::uuids::uuid& code,
                              const boost::container::flat_set<boost::uuids::uuid>* values);

// Adds what one row's text asks for; an empty text asks nothing.
void read_code_text(const ActivityCode& code, std::string_view text, SelectedActivityCodes& selected);

// Whether the rows ask for something other than what was shown.
bool has_code_changes(const SelectedActivityCodes& selected, const ShownCodeValues& lastShown);

// Whether an activity already holds exactly what the rows ask for.
bool holds_exactly(const CodeAssignmentMap& assigned, const SelectedActivityCodes& selected);

// A combo's items for the code: its value names, "<none>", "<unassigned>".
std::vector<std::string> code_combo_items(const ActivityCode& code);
// Whether the items still fit the code: the same count and value names in
// order (the two trailing items are not compared).
bool code_combo_items_match(const std::vector<std::string>& items, const ActivityCode& code);

} // namespace tvx::ui::wx
