#pragma once

// Declarations of the file formats' public types, for headers that name
// them only by pointer or reference and need not see their definitions.

#include "tvx/core/fwd.hpp"

namespace tvx::platform {
class File;
class NewFile;
} // namespace tvx::platform

namespace tvx {

// The project file
struct ProjectSaveOptions;
struct ProjectSaveResult;
class file_user_error;
class deserialization_user_error;

// XER
struct XerImportOptions;
class xer_user_error;

} // namespace tvx
