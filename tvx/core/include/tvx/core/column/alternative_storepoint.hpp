#pragma once

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/column_data_tag.hpp"

#include <optional>

namespace tvx {

class Activity;
class GanttLayout;
class Layout;
class Storepoint;

// The storepoint an alternative-storepoint column reads for a row of the
// given storepoint: the layout's baseline, the project's storepoint whose
// UUID is the row storepoint's parent, or the project's storepoint with the
// UUID (first match). Null when there is none.
const Storepoint* resolve_alternative_storepoint(const AlternativeStorepoint& storepoint, const Storepoint* row,
                                                 const Layout& layout);
// The activity that an alternative-storepoint column reads for the row
// activity: its counterpart in the resolved storepoint, matched as the
// layout matches compared activities. Null when either is missing.
const Activity* alternative_activity(const GanttLayout& layout, const Activity& activity,
                                     const AlternativeStorepoint& storepoint);
// The context moved into the storepoint the reference names: its activity
// becomes the counterpart there (by the Gantt layout's matching, else by
// UUID), its resource the resource of the same UUID there. Nothing when
// the context lacks a storepoint, layout or project, or when the storepoint,
// the activity or the resource has no counterpart.
std::optional<DataContext> alternative_data_context(const AlternativeStorepoint& storepoint,
                                                    const DataContext& context);

} // namespace tvx
