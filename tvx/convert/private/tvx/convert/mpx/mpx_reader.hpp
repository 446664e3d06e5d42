#pragma once

// The MPX reader: an MPX file into the Microsoft Project file model.

#include <istream>

namespace mpp {

struct project_file;

// Reads the whole stream into the (freshly constructed) project file: the
// settings records, calendars, resources, tasks, assignments and the
// dependency lists, resolved in both directions; texts become UTF-8 from
// the file's code page. Throws format_error with the line and column of the
// first syntax or structural error (the project file then holds what was
// read so far and is to be discarded); a stream that goes bad throws its
// failure exception.
void read_mpx(std::istream& stream, project_file& file);

} // namespace mpp
