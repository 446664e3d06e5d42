#pragma once

// SDEF export: one storepoint as a file of fixed-width schedule records.

#include "tvx/core/project/sdef_export_settings.hpp"

#include <filesystem>
#include <iosfwd>
#include <system_error>

namespace tvx {

class Project;
class Storepoint;

// Writes the storepoint as a whole SDEF file: VOLM, PROJ, CLDR, HOLI, ACTV,
// PRED, UNIT, PROG and END, every line ending in CR LF (written as bytes, so
// the stream should be binary). The project gives the cost-to-date kind of
// the progress records; project, storepoint and settings are only read.
// True when the stream took every byte; a failed stream is logged and
// gives false. The negative-lag setting is not consulted: every lag is
// written with its sign.
bool export_sdef(const Project& project, const Storepoint& storepoint, std::ostream& stream,
                 const SdefExportSettings& settings);

// The same into a file, written whole or not at all: on false the file at
// `path` is what it was, and the reason is logged (and set in `error` when
// given).
bool export_sdef_file(const Project& project, const Storepoint& storepoint, const std::filesystem::path& path,
                      const SdefExportSettings& settings, std::error_code* error = nullptr);

} // namespace tvx
