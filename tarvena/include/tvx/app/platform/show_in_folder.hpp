#pragma once

// Shows a file in the desktop's file manager with the file selected: the
// file manager's ShowItems call on the session bus (a short timeout), else
// the containing folder in the default application, else an information
// record. Asynchronous: the answer arrives through the main loop. The path
// travels as one value (a file URI), never through a command line.

#include <filesystem>

namespace tvx::app::platform {

void show_in_folder(const std::filesystem::path& path);

// How long the file manager may take to answer, in milliseconds.
inline constexpr int show_in_folder_timeout_ms = 3000;

} // namespace tvx::app::platform
