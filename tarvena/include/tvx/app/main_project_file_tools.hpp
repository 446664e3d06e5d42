#pragma once

// The developer menu's project file tools without any window.

#include "tvx/convert/xer/xer_export.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::app {

enum class DecompressOutcome {
  Done,
  Unreadable,    // the file could not be read
  NotCompressed, // no header line, or a header that says "not compressed"
  Damaged,       // the stream broke off: what came before it is written
  TooLarge,      // the text would pass the limit: nothing is kept
  CannotWrite,   // the target could not be written: nothing is kept
};

// The inflated text is at most this long.
inline constexpr std::uint64_t decompressed_project_limit = std::uint64_t{2} << 30;

// Streams the deflated XML of a compressed project file into `target` (the
// XML alone, without the header line). The target is replaced only once the
// text is complete (or damaged, see above).
DecompressOutcome decompress_project_file(const std::filesystem::path& source, const std::filesystem::path& target,
                                          std::uint64_t limit = decompressed_project_limit);

// Only whether the file starts with the header line of a compressed project.
bool is_compressed_project_file(const std::filesystem::path& source);

// "plan.tqd" gives "plan (decompressed).tqd".
std::string decompressed_file_name(const std::filesystem::path& chosen);

// Each byte of 0x80 or more becomes its two-byte UTF-8 form.
std::string iso_8859_1_to_utf8(std::string_view text);

// Writes one exported project; the export into a file by default.
using MassExportWriter = std::function<bool(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                                            const XerExportOptions& options)>;
bool write_mass_export_xer_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                                const XerExportOptions& options);

// Exports each project file to the ".xer" file beside it. When some exist
// already `replace_existing` is asked once (with their count); without a
// yes they are skipped. Returns one line per file left out, with the reason.
std::vector<std::string> mass_export_to_xer(const std::vector<std::filesystem::path>& inputs,
                                            const std::function<bool(std::size_t existing)>& replace_existing,
                                            const MassExportWriter& writer = write_mass_export_xer_file);

} // namespace tvx::app
