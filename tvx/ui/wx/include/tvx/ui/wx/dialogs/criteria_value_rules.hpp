#pragma once

// The criteria editor's rules, free of windows: which control enters a
// value of each kind, the comparisons a kind offers, the field list, the
// closed sets, and the conversion between a value row's contents and a
// criterion value (rhs_read) or back (rhs_load).

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/criteria_value.hpp"
#include "tvx/core/time/base_unit.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The value control of a kind; also the order in which a row's controls are
// tried when it is read.
enum class RhsControlAffinity : int {
  Text = 0,
  ClosedSet = 1,
  Date = 2,
  Spin = 3,
  RealSpin = 4,
  Expression = 5,
};

// By value kind 0 to 26; another kind is logged and gives Text.
RhsControlAffinity activity_data_tag_affinity(int kind);

// The comparison names a field of the kind offers, in the editor's order.
std::vector<std::string_view> comparisons_for_kind(int kind);

// One item of the field choice.
struct CriteriaField {
  std::string name;
  ActivityDataTag tag;
};
// The 84 activity fields by name in byte order, then "Activity Code: {}"
// per code in the storepoint's order, then "User Defined: {}" per field.
std::vector<CriteriaField> criteria_field_list(const Storepoint* storepoint);
// The item text of a tag (codes and fields named by the storepoint), or
// nothing for a tag the list cannot hold.
std::optional<std::string> criteria_field_label(const ActivityDataTag& tag, const Storepoint* storepoint);

// One item of a closed set: its text and the value it stands for.
struct ClosedSetEntry {
  std::string label;
  IndirectData value;
};
// The closed set of the kind, or nothing for a kind without one (the
// choice is then emptied). The cost-account set starts with the root.
std::optional<std::vector<ClosedSetEntry>> closed_set_entries(int kind, const ActivityDataTag& tag,
                                                              const Project* project, const Storepoint* storepoint);

// What a row holds, whichever control shows it.
struct RhsContents {
  std::string text;
  std::optional<std::size_t> selection;
  boost::posix_time::ptime date;
  std::int32_t integer = 0;
  double real = 0.0;
  std::string expression;
  // The unit a loaded span is read back in (days for new values).
  BaseUnit spanUnit = BaseUnit::Days;
};

struct RhsError {
  std::string message;
  // The control the message concerns; nothing for none.
  std::optional<RhsControlAffinity> control;
};
using RhsReadResult = std::variant<CriteriaValue, RhsError>;

struct RhsReadContext {
  const Project* project = nullptr;
  Storepoint* storepoint = nullptr;
  const Layout* layout = nullptr;
};

// The value of the shown control of a row for a field of the kind; the
// closed set is the one the choice lists.
RhsReadResult rhs_read(int kind, const ActivityDataTag& tag, RhsControlAffinity shown, const RhsContents& contents,
                       const std::vector<ClosedSetEntry>& closedSet, const RhsReadContext& context);

// How a row shows a stored value: the contents to set, the only control to
// show (nothing: leave the shown control) and whether the toggle is pressed.
struct RhsLoad {
  RhsContents contents;
  std::optional<RhsControlAffinity> only;
  bool expression = false;
  // True when contents.text, .selection or the date were set.
  bool loaded = false;
};
// `row` 1 takes a period's end. The closed set preselects by position or by
// the referenced object.
RhsLoad rhs_load(const CriteriaValue& value, int row, const std::vector<ClosedSetEntry>& closedSet);

} // namespace tvx::ui::wx
