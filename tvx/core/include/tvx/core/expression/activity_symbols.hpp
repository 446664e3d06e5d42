#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"

namespace tvx {

class Storepoint;

// The kind (ActivityData alternative index) of the values of a field: a
// target's own kind (0 for a target out of range); a resource-assignment
// field's kind (0 out of range); 20 (code value) for a code; for a
// user-defined field the kind of its declared type in the storepoint's
// library (text 3, date 5, duration 7, percent 10, currency 11, boolean 0,
// number 2). A field the library lacks (or no storepoint) logs an error
// and gives 0.
int tag_type_data_variant_index(const ActivityDataTag& tag, const Storepoint* storepoint);
int tag_type_data_variant_index(const Storepoint* storepoint, const ActivityDataTag& tag);
// The same with the context's storepoint.
int tag_type_data_variant_index(const DataContext& context, const ActivityDataTag& tag);
// A target alone needs no storepoint.
int tag_type_data_variant_index(ActivityDataTarget target);

} // namespace tvx
