#pragma once

// XER activity codes import: ACTVTYPE rows become activity codes, ACTVCODE
// rows their values and TASKACTV rows the values the activities hold.

#include "tvx/convert/xer/xer_import_context.hpp"

#include <cstdint>
#include <string_view>

namespace tvx {

// The reserved user-defined fields that keep what the model's codes have no
// place for.
inline constexpr std::string_view xer_short_length_field = "XER: Short Length";
inline constexpr std::string_view xer_short_name_field = "XER: Short Name";
inline constexpr std::string_view xer_original_name_field = "XER meta: Original Name";

// Imports the project's code types, then the global ones (in seq_num
// order), their values (renamed when the code refuses a name: "{name}
// {short name}", then more blanks or "{name}1", "{name}2", ...) and the
// project's assignments, which are added at once. The short length of a
// type, the short name of a value and the original name of a renamed value
// go into the reserved fields. With skipGlobalCodes (a later project of a
// combined import) the global codes and values, made by an earlier project,
// are not made again but their assignments for this project are read,
// through the maps' codeValuesById (activities found through taskIdToUuid). False when a type, value or assignment row
// cannot be read.
bool importActivityCodes(const XerImportContext& context, bool skipGlobalCodes);

} // namespace tvx
