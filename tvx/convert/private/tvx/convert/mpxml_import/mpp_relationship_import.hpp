#pragma once

// Predecessor links of a Microsoft Project file model become relationships.

#include "tvx/convert/mpxml_import/mpp_import_state.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include <optional>

namespace mpp {
struct predecessor_link;
struct project_file;
struct task;
} // namespace mpp

namespace tvx {

class Project;

// The relationship of one link of the successor task: its ends through the
// task map, its type mapped (0 FF, 1 FS, 2 SF, 3 SS, others FS) and made
// valid for the two activity types, its lag in whole days. Empty, with a
// warning, when an end cannot be found; empty without one when no type is
// valid.
std::optional<Relationship> convertRelationship(Project* project, const mpp::project_file& file,
                                                const mpp::task& successor, const mpp::predecessor_link& link,
                                                const MppTaskMap& taskMap);

// Every link of every task (ascending unique ID, links in order) is
// converted and created with the storepoint's checks: duplicates, links to
// itself, links from hammocks and links that would close a loop are
// refused with their warnings. Loops are found through an order of the
// activities kept up to date link by link, not a walk of the network per
// link. Reports "Relationships" once per task. Always true.
// `tally`, when given, counts the links left out.
bool importMppRelationships(Project* project, const mpp::project_file& file, const MppTaskMap& taskMap,
                            MppStepReporter& report, MppImportTally* tally = nullptr);

} // namespace tvx
