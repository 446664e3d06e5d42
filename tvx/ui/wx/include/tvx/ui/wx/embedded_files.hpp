#pragma once

// The icon files compiled into the program, addressed by file name. Each
// file's contents are followed by a NUL byte that is not part of the view,
// so the text can go to readers that expect a NUL-terminated string.

#include <span>
#include <string_view>

namespace tvx {

struct EmbeddedFile {
  std::string_view name;
  std::string_view contents;
};

// Every file, sorted by name in ascending byte order; lives for the whole
// process.
std::span<const EmbeddedFile> embedded_files();

// The contents of the file with exactly this name (no normalisation of case,
// folders or white space). Throws std::out_of_range("Unknown embedded
// filename") for any other name.
std::string_view get_embedded_file(std::string_view name);

} // namespace tvx
