#pragma once

// The relationships of a storepoint as lines "predecessor,successor,lag,type"
// without a header, grouped by predecessor in natural ID order; the lag is its
// count, the type "SS", "SF", "FS" or "FF". An ID field is quoted only when it
// holds a comma, a double quote or a line break, and gets an apostrophe before
// it when a spreadsheet would run it as a formula.

#include <filesystem>
#include <ostream>

namespace tvx {

class Storepoint;

// True whatever the stream's state.
bool export_relationships_csv(const Storepoint& storepoint, std::ostream& output);
// The same into a file, written whole or not at all; false (logged) when the
// file could not be written.
bool export_relationships_csv_file(const Storepoint& storepoint, const std::filesystem::path& path);

} // namespace tvx
