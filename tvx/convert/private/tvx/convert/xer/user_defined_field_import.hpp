#pragma once

// XER user-defined fields of activities: the UDFTYPE rows of the TASK table
// become user-defined fields of the storepoint, the project's UDFVALUE rows
// the activities' values of them.

#include "tvx/convert/xer/xer_import_context.hpp"

namespace tvx {

// A field is named by its label and typed by its logical data type (text,
// date, number or currency; an indicator keeps its text). The storepoint's
// field of that name and type is used when it has one (an earlier project
// of the import made it); a label another field of the storepoint bears
// with another type gets " (XER)" added. Values of tasks the storepoint
// lacks, of fields of other tables, and empty values are passed over.
// False when a row cannot be read.
bool importUserDefinedFields(const XerImportContext& context);

} // namespace tvx
