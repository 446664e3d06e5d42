#pragma once

// Where a P3 or SureTrak project's tables are: its title straight from the
// header file, the list of its files, and a guard that copies them to a
// local temporary folder when the record manager could not open them in place.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tvx {

// The key buffer of the record manager holds a path of at most this many
// bytes, its terminating zero included.
inline constexpr std::size_t p3_key_buffer_size = 255;

// Whether a failed probe of a path only means that nothing is there (no
// such file or folder, a name the system cannot hold): such a probe is not
// worth a warning.
bool p3_missing_path_error(const std::error_code& error);

// The project's title: 24 bytes at offset 3188 of its "DIR.P3" file, read as
// Latin-1, control characters removed and blanks trimmed (possibly empty).
// The file is found without regard to ASCII case; a name of exactly
// projectName + "DIR.P3" wins over other matches. Empty when the file is
// missing, shorter than the title's end or cannot be read; a failed probe
// other than "not found" is logged.
std::optional<std::string> p3_project_title(const std::string& projectName, const std::filesystem::path& folder);

// The full paths of the files directly in `folder` whose names begin with
// projectName and end with ".P3", both without regard to case, in the
// directory's listing order. Throws std::filesystem::filesystem_error when
// the folder cannot be listed.
std::vector<std::string> p3_project_files(const std::filesystem::path& folder, const std::string& projectName);

// Whether a table path of the project in `folder` would not fit the record
// manager's key buffer.
bool p3_folder_needs_copy(const std::string& projectName, const std::filesystem::path& folder);

// Copies the project's files into a fresh folder under the temporary
// directory when its tables could not be opened in place, and removes that
// copy when it goes. A failed copy is logged and the guard still names the
// (possibly incomplete) copy, so the import fails where a table is missing.
class EnsureProjectAccessible {
public:
  EnsureProjectAccessible(const std::string& projectName, const std::filesystem::path& folder);
  ~EnsureProjectAccessible();
  EnsureProjectAccessible(const EnsureProjectAccessible&) = delete;
  EnsureProjectAccessible& operator=(const EnsureProjectAccessible&) = delete;

  bool copied() const { return copied_; }
  const std::filesystem::path& temporaryFolder() const { return temporaryFolder_; }

private:
  bool copied_ = false;
  std::filesystem::path temporaryFolder_;
  std::filesystem::path temporaryRoot_;
  std::string folderName_;
};

} // namespace tvx
