#pragma once

#include "tvx/convert/file_format/file_user_error.hpp"

#include <string>

namespace tvx {

// A failure of opening a project file that the user must see: what() is the
// message written for the user. Caught where the user started the load.
class deserialization_user_error : public file_user_error {
public:
  explicit deserialization_user_error(const std::string& message) : file_user_error(message) {}
};

// The user messages of refused project files.
inline constexpr const char* file_could_not_be_read_message = "Could not read file";
inline constexpr const char* file_too_small_message =
    "File is too small to be a valid project. Check for a backup file or in Help > Auto-Saves for a valid "
    "version of this project.";
inline constexpr const char* file_version_unsupported_message =
    "This file was saved using a version of Tarvena which is no longer supported.";
inline constexpr const char* file_version_future_message =
    "This file was saved using a version of Tarvena which is newer than the version currently in use. Please "
    "upgrade to open this file.";
inline constexpr const char* file_corrupt_message = "There was an error loading the file. File may be corrupt.";
inline constexpr const char* file_missing_data_message = "File is missing essential data. File may be corrupt.";
inline constexpr const char* file_without_version_message = "File has no version identifier. File may be corrupt.";

} // namespace tvx
