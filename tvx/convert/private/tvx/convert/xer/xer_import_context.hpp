#pragma once

// What the table importers of one XER project share: where the rows come
// from and go to, the caller's choice, and the maps that carry XER ids from
// one importer to the next.

#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"

#include <cstdint>
#include <string_view>

namespace tvx {

class SqliteDatabase;
class Storepoint;

struct XerImportContext {
  Storepoint& storepoint;
  SqliteDatabase& database;
  const XerImportOptions& options;
  // The project's proj_id.
  std::int32_t projectId;
  // Put before every activity ID of the project ("<name> - " when projects
  // are combined, else empty).
  std::string_view idPrefix;
  XerImportMaps& maps;
};

} // namespace tvx
