#pragma once

// What Fill Cell, Copy Cells To and Clear Cells share: the column captions
// of their names, writing an edited copy over a stored activity with the
// relationship types its new activity type asks for, and putting the saved
// activities back.

#include "relationship_type_coercion.hpp"

#include "tvx/app/commands/frozen_activity.hpp"

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/source_location.hpp"
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class ActivitySelection;
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::app {

// The column's default caption for the layout and the storepoint it shows
// ("Unknown" when it shows none).
std::string cell_command_column_label(const ColumnDataTag& tag, const GanttLayout& layout);

// The relationships of the stored activity whose type the copy's activity
// type requires to change (nothing when the type is the same).
RelationshipTypeChanges cell_type_changed_relationships(const Storepoint& storepoint, const Activity& stored,
                                                        const Activity& copy);

// Replaces the stored activity (found by the key) by the copy, then applies
// the relationship changes its new type asks for, once, recording what was
// done in `applied`. False, with nothing changed, when the storepoint
// refuses the copy.
bool write_cell_copy(Storepoint& storepoint, const Activity& stored, const Activity& copy,
                     const Storepoint::ActivityKey& key, RelationshipTypeChanges& applied);

// Puts the saved activities back: every one is thawed before any is
// written; when one cannot be, its ID and `errorText` are logged and
// nothing changes (false). Then, last saved first, each is written back by
// UUID and the relationship changes recorded with it are undone, so that
// each check sees the types it saw when the change was made.
bool restore_cell_targets(const Project& project, Storepoint& storepoint, const std::vector<FrozenActivity>& saved,
                          const std::vector<RelationshipTypeChanges>& changes, std::string_view errorText,
                          SourceLocation location = SourceLocation::current());

// The IDs of the selected activities (the focused one included unless
// `skip` names it), in the selection's order.
std::vector<std::string> cell_command_selected_ids(const ActivitySelection* selection, std::string_view skip = {});

} // namespace tvx::app
