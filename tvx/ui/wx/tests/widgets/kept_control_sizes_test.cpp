/*
 * Checks the store of control sizes by keeping one size for a panel and asking for it under
 * another name, font and toolkit look. The look is changed through GTK's default settings object,
 * which the whole process shares, so the test puts the font back before its last checks.
 */
#include "tvx/ui/wx/widgets/kept_control_sizes.hpp"

#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <dlfcn.h>

namespace tvx::ui::wx {
namespace {

void set_toolkit_font(const char* font) {
  using GetDefault = void* (*)();
  using SetProperties = void (*)(void* object, const char* first, ...);
  auto getDefault = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  auto set = reinterpret_cast<SetProperties>(dlsym(RTLD_DEFAULT, "g_object_set"));
  // A failed ASSERT returns from this helper only; the calling test runs on with the font
  // unchanged.
  ASSERT_NE(getDefault, nullptr);
  ASSERT_NE(set, nullptr);
  set(getDefault(), "gtk-font-name", font, static_cast<const char*>(nullptr));
}

// A size is found for the name and a window of the font and scale it was
// kept for, under the toolkit's look it was kept under, and for nothing
// else.
TEST(KeptControlSizes, ASizeHoldsForItsNameFontAndLook) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Sizes");
  auto* plain = new wxPanel(frame);
  auto* larger = new wxPanel(frame);
  wxFont font = plain->GetFont();
  font.SetPointSize(font.GetPointSize() + 4);
  larger->SetFont(font);
  keep_control_size("kept test choice", *plain, wxSize(120, 34));

  EXPECT_EQ(kept_control_size("kept test choice", *plain), wxSize(120, 34));
  EXPECT_EQ(kept_control_size("kept test choice", *frame), wxSize(120, 34)) << "a window of the same font";
  EXPECT_EQ(kept_control_size("kept test other", *plain), wxDefaultSize);
  EXPECT_EQ(kept_control_size("kept test choice", *larger), wxDefaultSize);
  set_toolkit_font("DejaVu Sans 14");
  EXPECT_EQ(kept_control_size("kept test choice", *plain), wxDefaultSize);
  // The size must return with the old look, so changing the look may not discard what was kept
  // under it.
  set_toolkit_font("DejaVu Sans 10");
  EXPECT_EQ(kept_control_size("kept test choice", *plain), wxSize(120, 34));
  // Keeping again under the same name, font and look replaces the size: 130 wide, no longer 120.
  keep_control_size("kept test choice", *plain, wxSize(130, 34));
  EXPECT_EQ(kept_control_size("kept test choice", *plain), wxSize(130, 34));
  frame->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
