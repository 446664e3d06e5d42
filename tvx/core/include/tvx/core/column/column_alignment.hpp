#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/format/align.hpp"

namespace tvx {

// The horizontal alignment of every cell of a column, fixed by what it
// shows: the ID centred; numbers, dates, durations, money and percents
// right; texts, names, lists and anything unknown left.
HAlign target_alignment(ActivityDataTarget target);
// A target as above; Accrue At left and every other assignment field right;
// code values right; a user-defined field by its type in the context's
// storepoint (right without a storepoint, left when the storepoint lacks
// the field, left for text and yes/no fields).
HAlign data_tag_alignment(const ActivityDataTag& tag, const DataContext& context);
// The activity data tag's alignment; a column of another storepoint looks
// its field up there (left when the context does not move there); blank
// columns left.
HAlign column_alignment(const ColumnDataTag& tag, const DataContext& context);

} // namespace tvx
