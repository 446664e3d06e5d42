#include "tvx/app/layout_direction.hpp"

#include <gtest/gtest.h>

#include <wx/uilocale.h>

namespace {

// The direction known without the toolkit's table of languages is the one
// the toolkit finds in it for the locale the program runs in.
TEST(ProgramLayoutDirection, IsTheToolkitsForTheUserInterfaceLocale) {
  ASSERT_EQ(wxUILocale::GetCurrent().GetName(), wxASCII_STR("C"));
  EXPECT_EQ(tvx::app::program_layout_direction(), wxUILocale::GetCurrent().GetLayoutDirection());
  EXPECT_EQ(tvx::app::program_layout_direction(), wxLayout_LeftToRight);
}

} // namespace
