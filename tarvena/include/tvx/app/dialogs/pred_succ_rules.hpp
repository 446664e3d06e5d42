#pragma once

// What the predecessor and successor panels show and check, window-free:
// their columns and stored widths, the rows of an activity (its
// relationships in natural ID order, each followed by the retained-logic
// relationships it implies, one level deep), the texts of a row, the types
// a row may change to, the lag a cell holds, and the checks of an ID typed
// to create a relationship.

#include "tvx/core/config/config_key.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Activity;
class DateFormat;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// One grid column: its label and where its width is kept (device-independent
// pixels, the default the key's).
struct PredSuccColumn {
  std::string_view label;
  IntegerConfigKey predecessorWidth;
  IntegerConfigKey successorWidth;
};

inline constexpr int pred_succ_id_column = 0;
inline constexpr int pred_succ_lag_column = 2;
inline constexpr int pred_succ_type_column = 3;
inline constexpr int pred_succ_driving_column = 4;
inline constexpr int pred_succ_start_column = 5;
inline constexpr int pred_succ_finish_column = 6;

inline constexpr std::array<PredSuccColumn, 10> pred_succ_columns = {{
    {"ID", {"ui.predecessors.id_column_width", 50}, {"ui.successors.id_column_width", 50}},
    {"Description",
     {"ui.predecessors.description_column_width", 225},
     {"ui.successors.description_column_width", 225}},
    {"Lag", {"ui.predecessors.lag_column_width", 30}, {"ui.successors.lag_column_width", 30}},
    {"Type", {"ui.predecessors.type_column_width", 80}, {"ui.successors.type_column_width", 80}},
    {"Driving", {"ui.predecessors.driving_column_width", 45}, {"ui.successors.driving_column_width", 45}},
    {"Start", {"ui.predecessors.start_column_width", 60}, {"ui.successors.start_column_width", 60}},
    {"Finish", {"ui.predecessors.finish_column_width", 60}, {"ui.successors.finish_column_width", 60}},
    {"Total Float",
     {"ui.predecessors.total_float_column_width", 65},
     {"ui.successors.total_float_column_width", 65}},
    {"Free Float",
     {"ui.predecessors.free_float_column_width", 65},
     {"ui.successors.free_float_column_width", 65}},
    {"Path Float",
     {"ui.predecessors.path_float_column_width", 65},
     {"ui.successors.path_float_column_width", 65}},
}};

inline const IntegerConfigKey& pred_succ_width_key(std::size_t column, bool predecessors) {
  return predecessors ? pred_succ_columns.at(column).predecessorWidth : pred_succ_columns.at(column).successorWidth;
}

// The text of the closing row that takes a typed ID.
inline constexpr std::string_view pred_succ_new_row_text = "Enter ID to create new relationship";

// Whether the panel lists anything for the activity: a successor panel has
// nothing for a start or finish flag (they take no successors).
bool pred_succ_panel_lists(const Activity& current, bool predecessors);

// One row: the relationship and the activity at its other end; an implied
// row shows a retained-logic relationship that `implying`, the row above,
// derives.
struct PredSuccRow {
  Relationship relationship;
  const Activity* related = nullptr;
  bool implied = false;
  // A real relationship that implies rows below it.
  bool implies = false;
};

// The rows of the current activity: its predecessors (or successors) in
// natural ID order of the related activity, each directly followed by the
// retained-logic relationships it derives that end (start) at the current
// activity, in the same order. Implied rows of implied rows are not listed.
std::vector<PredSuccRow> pred_succ_rows(const Storepoint& storepoint, const Activity& current, bool predecessors);

// The texts of a row's columns 0 to 9 (the ID of an implied row after two
// spaces; "1" or "0" for driving).
std::array<std::string, 10> pred_succ_row_texts(const PredSuccRow& row, const DateFormat& format);
// The start in the date format, "A" after it when it is the actual start;
// empty for finish-only types. The finish likewise, "A" only when finished.
std::string pred_succ_start_text(const Activity& activity, const DateFormat& format);
std::string pred_succ_finish_text(const Activity& activity, const DateFormat& format);

// The types a row may take, in type order: those valid for the two
// activity types, less those (other than its own) that already link the
// same two activities.
std::vector<RelationshipType> pred_succ_type_choices(const Relationship& relationship);
// The type of a name ("Finish to Start"); none for another text.
std::optional<RelationshipType> relationship_type_of_name(std::string_view name);

// The lag count of a cell: a decimal integer with an optional sign, from
// -365000 to 365000, nothing else (no blanks); an empty cell is 0. None
// when refused.
inline constexpr std::int32_t pred_succ_lag_limit = 365000;
std::optional<std::int32_t> pred_succ_lag_count(std::string_view text);

// The outcome of an ID typed into the closing row.
enum class TypedIdOutcome {
  Create,             // relate by `type`
  NoActivity,         // no activity has the ID
  Self,               // the current activity's own ID
  Loop,               // the relationship would close a loop
  BothHammocks,       // two hammocks
  HammockPredecessor, // a hammock would be the predecessor: ask to reverse
  AllTaken,           // every valid type links the two already
};

struct TypedIdCheck {
  TypedIdOutcome outcome = TypedIdOutcome::NoActivity;
  Activity* predecessor = nullptr;
  Activity* successor = nullptr;
  RelationshipType type = RelationshipType::FinishToStart;
};

// The checks in order for the typed text (used as typed, looked up
// exactly): in the predecessor panel the typed activity becomes the
// predecessor of the current one, in the successor panel its successor.
TypedIdCheck check_typed_id(Storepoint& storepoint, Activity& current, std::string_view typed, bool predecessors);
// The checks from the loop on for one direction (also the reversed one
// after a hammock): the type is the first free of FS, SS, FF, SF.
TypedIdCheck check_relationship_pair(Activity& predecessor, Activity& successor);

// The message box of a refusal: its text and caption (the loop's are the
// chart's loop box texts).
struct TypedIdMessage {
  std::string text;
  std::string caption;
};
TypedIdMessage typed_id_message(const TypedIdCheck& check);

} // namespace tvx::app
