/*
 * Checks that toolkit_look() returns a different value when one of the toolkit's look settings
 * changes, and the earlier value once it is set back. The GTK settings object and the property
 * functions are found at run time by symbol name. A table of cases then switches theme, font, dark
 * variant and text scaling one at a time.
 */
#include "../../src/platform/toolkit_look.hpp"

#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <string>

namespace tvx::ui::wx::platform {
namespace {

// Searching the symbols already loaded into the process avoids a link dependency on GTK. The
// result is null if the function is not found or GTK has no default settings object.
void* gtk_settings() {
  using GetDefault = void* (*)();
  auto getDefault = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  return getDefault != nullptr ? getDefault() : nullptr;
}

using SetProperties = void (*)(void* object, const char* first, ...);

SetProperties set_properties() { return reinterpret_cast<SetProperties>(dlsym(RTLD_DEFAULT, "g_object_set")); }

// Each setting the look is made of names another look while it differs,
// and the same look once it is back.
TEST(ToolkitLook, EachSettingOfTheLookChangesIt) {
  void* settings = gtk_settings();
  const SetProperties set = set_properties();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(set, nullptr);
  const std::optional<std::string> before = toolkit_look();
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(toolkit_look(), before);
  // Put back after the cases: it scales every later test's text.
  int textDpi = 0;
  // g_object_get has the same shape of signature but takes addresses for the values, so the cast
  // type is reused and the number is written into textDpi.
  reinterpret_cast<SetProperties>(dlsym(RTLD_DEFAULT, "g_object_get"))(settings, "gtk-xft-dpi", &textDpi,
                                                                        static_cast<const char*>(nullptr));

  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* setting;
    void (*change)(SetProperties set, void* settings, bool changed);
  };
  // GTK counts gtk-xft-dpi in 1024ths of a dot per inch, so the scaling case goes from 96 to 144
  // dpi, a factor of 1.5.
  const Case cases[] = {
      {"theme",
       [](SetProperties set, void* settings, bool changed) {
         set(settings, "gtk-theme-name", changed ? "HighContrast" : "Adwaita", static_cast<const char*>(nullptr));
       }},
      {"font",
       [](SetProperties set, void* settings, bool changed) {
         set(settings, "gtk-font-name", changed ? "DejaVu Sans 14" : "DejaVu Sans 10", static_cast<const char*>(nullptr));
       }},
      {"dark variant",
       [](SetProperties set, void* settings, bool changed) {
         set(settings, "gtk-application-prefer-dark-theme", changed ? 1 : 0, static_cast<const char*>(nullptr));
       }},
      {"text scaling",
       [](SetProperties set, void* settings, bool changed) {
         set(settings, "gtk-xft-dpi", changed ? 144 * 1024 : 96 * 1024, static_cast<const char*>(nullptr));
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.setting);
    // Starting from the case's own plain value makes the comparison independent of the desktop's
    // settings.
    test.change(set, settings, false);
    const std::optional<std::string> plain = toolkit_look();
    test.change(set, settings, true);
    const std::optional<std::string> changed = toolkit_look();
    // An empty optional would also differ from the plain look, so presence is required first.
    ASSERT_TRUE(changed.has_value());
    EXPECT_NE(changed, plain);
    test.change(set, settings, false);
    EXPECT_EQ(toolkit_look(), plain);
  }
  set(settings, "gtk-xft-dpi", textDpi, static_cast<const char*>(nullptr));
}

} // namespace
} // namespace tvx::ui::wx::platform
