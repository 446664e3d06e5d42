#pragma once

// Folders and files the program shows to the user open in the desktop's
// default application ("xdg-open"), started with an argument vector so no
// shell reads the path. Tests put a launcher of their own in place.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tvx::app::platform {

// Starts the command without waiting; returns whether it started.
using DefaultAppLauncher = std::function<bool(const std::vector<std::string>& command)>;

// Starts a program from its argument vector without waiting (no shell);
// returns whether it started.
bool start_detached(const std::vector<std::string>& command);

// Opens an existing path; false, with a warning, when the path does not
// exist or nothing started.
bool open_with_default_app(const std::filesystem::path& path);

// Puts a launcher in place for the object's life, then the previous one back.
class ScopedDefaultAppLauncher {
public:
  explicit ScopedDefaultAppLauncher(DefaultAppLauncher launcher);
  ~ScopedDefaultAppLauncher();
  ScopedDefaultAppLauncher(const ScopedDefaultAppLauncher&) = delete;
  ScopedDefaultAppLauncher& operator=(const ScopedDefaultAppLauncher&) = delete;

private:
  DefaultAppLauncher previous_;
};

} // namespace tvx::app::platform
