#pragma once

// Activities as comma-separated text: a header row of column captions, then
// one row per activity of the texts its cells show, every row ended by a line
// feed. Captions and cells that have a value are quoted (quotes doubled);
// a cell without a value is an empty field. A cell showing words a user or a
// file supplied (descriptions, IDs, names of calendars, resources and codes,
// link lists) that a spreadsheet would run as a formula (first character "=",
// "+", "-", "@", tab or carriage return) is written with an apostrophe before
// it; numbers, dates and durations are written as they are.

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/layout/export_layout.hpp"

#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>

namespace tvx {

class Activity;
class GanttLayout;
class Storepoint;

// Writes the activities in the given order over the columns; true whatever
// the stream's state.
bool write_activities_csv(std::span<const Activity* const> activities, const Storepoint& storepoint,
                          std::span<const ColumnDataTag> columns, const GanttLayout& layout, std::ostream& output);

// Every activity of the storepoint in natural ID order over every selectable
// column.
bool export_activities_csv(Storepoint& storepoint, std::ostream& output);
// The same into a file, written whole or not at all; false (logged) when the
// file could not be written.
bool export_activities_csv_file(Storepoint& storepoint, const std::filesystem::path& path);

// The text of the given activities over the given columns (the clipboard's
// "Csv" text).
std::string activities_csv_text(std::span<const Activity* const> activities, std::span<const ColumnDataTag> columns,
                                Storepoint& storepoint);

} // namespace tvx
