#include "toolkit_look.hpp"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace tvx::ui::wx::platform {

#ifdef __WXGTK__
namespace {

// The settings calls, looked up in the libraries the toolkit has loaded:
// their development headers are not part of the build.
struct GtkSettingsCalls {
  using GetDefault = void* (*)();
  using GetProperties = void (*)(void* object, const char* first, ...);
  using Free = void (*)(void* memory);

  GetDefault getDefault = nullptr;
  GetProperties getProperties = nullptr;
  Free free = nullptr;

  bool usable() const { return getDefault != nullptr && getProperties != nullptr && free != nullptr; }
};

const GtkSettingsCalls& gtk_settings_calls() {
  static const GtkSettingsCalls calls = [] {
    GtkSettingsCalls found;
    found.getDefault = reinterpret_cast<GtkSettingsCalls::GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    found.getProperties = reinterpret_cast<GtkSettingsCalls::GetProperties>(dlsym(RTLD_DEFAULT, "g_object_get"));
    found.free = reinterpret_cast<GtkSettingsCalls::Free>(dlsym(RTLD_DEFAULT, "g_free"));
    return found;
  }();
  return calls;
}

} // namespace

std::optional<std::string> toolkit_look() {
  const GtkSettingsCalls& calls = gtk_settings_calls();
  void* settings = calls.usable() ? calls.getDefault() : nullptr;
  if (settings == nullptr) {
    return std::nullopt;
  }
  char* theme = nullptr;
  char* font = nullptr;
  int dark = 0;
  // The text scaling (large text) resizes every label under the same
  // theme and font name.
  int textDpi = 0;
  calls.getProperties(settings, "gtk-theme-name", &theme, "gtk-font-name", &font, "gtk-application-prefer-dark-theme",
                      &dark, "gtk-xft-dpi", &textDpi, static_cast<const char*>(nullptr));
  std::string look = theme != nullptr ? theme : "";
  look += '\n';
  look += font != nullptr ? font : "";
  look += dark != 0 ? "\ndark" : "\nlight";
  look += '\n';
  look += std::to_string(textDpi);
  calls.free(theme);
  calls.free(font);
  return look;
}
#else
std::optional<std::string> toolkit_look() { return std::nullopt; }
#endif

} // namespace tvx::ui::wx::platform
