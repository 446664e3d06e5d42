/*
 * Checks the text shown for a stored font face: the name alone if installed, otherwise followed by
 * the face drawn instead.
 */
#include "tvx/ui/wx/widgets/drawn_font_face.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// The window tests' desktop has the DejaVu fonts alone.
TEST(DrawnFontFace, NamesTheFontDrawnForAFaceThatIsNotInstalled) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // Letter case does not matter for an installed face, and the stored spelling is kept.
  for (const Case& entry : {Case{"Segoe UI", "Segoe UI (drawn as DejaVu Sans)"}, Case{"DejaVu Sans", "DejaVu Sans"},
                            Case{"dejavu serif", "dejavu serif"}, Case{"", "Default (drawn as DejaVu Sans)"}}) {
    EXPECT_EQ(drawn_font_face_text(wxString::FromUTF8(entry.stored)).utf8_string(), entry.shown) << entry.stored;
  }
}

} // namespace
} // namespace tvx::ui::wx
