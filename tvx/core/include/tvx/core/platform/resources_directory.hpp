#pragma once

#include <filesystem>

namespace tvx {

// Where the program's read-only files lie (report templates, the help book,
// the sample projects, spelling dictionaries), found from the folder of the
// executable: an installed program (<prefix>/bin/tarvena) has them in
// <prefix>/share/tarvena, a program of the build tree (<build>/tarvena/tarvena)
// in <build>/resources. When neither folder exists, the installed one is
// named, so that messages say where the files belong; an empty folder gives
// an empty path (never a folder of the working directory).
std::filesystem::path resources_directory(const std::filesystem::path& application_directory);

// The resources folder of the running program (installation_directory()).
std::filesystem::path resources_directory();

// The two candidates, relative to the executable's folder.
inline constexpr const char* installed_resources_folder = "../share/tarvena";
inline constexpr const char* build_tree_resources_folder = "../resources";

} // namespace tvx
