/*
 * Checks the about dialog's texts, layout and background, and its counter of Ctrl+Shift clicks,
 * which flips the developer tools setting at every fifth. The setting lives in configuration
 * shared by the whole process, so the fixture resets the levels before and after each test. Clicks
 * are tested both by calling the handler and by sending real mouse events to the panel.
 */
#include "tvx/ui/wx/dialogs/about_tarvena.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

class AboutTarvenaTest : public ::testing::Test {
protected:
  AboutTarvenaTest() {
    resetLevels();
    // Has to follow the reset, which would otherwise replace this user level with the absent file.
    load_config(folder / "settings.toml", ConfigLevel::User, true);
  }
  ~AboutTarvenaTest() override {
    if (dialog != nullptr) {
      // Deletion is deferred, so the yield below lets the dialog go before the configuration is
      // reset under it.
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
    resetLevels();
  }
  void resetLevels() {
    for (const auto level : {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application, ConfigLevel::Startup}) {
      // No test creates this file, so a level loaded from it brings in no values from an earlier
      // test.
      load_config(folder / "absent.toml", level, false);
    }
  }
  tvx::testing::TemporaryFolder folder;
  AboutTarvena* dialog = nullptr;
};

TEST_F(AboutTarvenaTest, DarkPanelWithTheVersionBottomLeft) {
  dialog = new AboutTarvena("5.1.2.3", nullptr);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "About Tarvena");
  EXPECT_EQ(dialog->panel->GetId(), 10004);
  EXPECT_EQ(dialog->nameText->GetLabel(), "tarvena");
  EXPECT_EQ(dialog->suffixText->GetLabel(), "plan");
  EXPECT_EQ(dialog->majorText->GetLabel(), "5");
  EXPECT_EQ(dialog->versionText->GetLabel(), "5.1.2.3");
  EXPECT_EQ(dialog->clicks.clicks(), 0);
  EXPECT_TRUE(dialog->suffixText->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
  EXPECT_EQ(dialog->majorText->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
  dialog->Show();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  const wxSize client = dialog->panel->GetClientSize();
  const wxPoint version = dialog->versionText->GetPosition();
  // Positions are compared with fractions of the panel, not fixed pixels, so other fonts and
  // themes do not upset the checks.
  EXPECT_LT(version.x, client.GetWidth() / 4);
  EXPECT_GT(version.y, client.GetHeight() * 3 / 4);
  const wxPoint name = dialog->nameText->GetPosition();
  EXPECT_GT(name.y, client.GetHeight() / 8);
  EXPECT_LT(name.y, client.GetHeight() / 2);
  // Enlarging keeps the version at the bottom left.
  dialog->SetSize(dialog->GetSize() + wxSize(200, 150));
  tvx::testing::yield_until_idle();
  EXPECT_GT(dialog->versionText->GetPosition().y, dialog->panel->GetClientSize().GetHeight() * 3 / 4);
  const std::string shot = tvx::testing::grab_window(*dialog, "about_tarvena");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* image = tvx::testing::read_png(shot);
  ASSERT_NE(image, nullptr);
  // A point near the corner, clear of the texts, shows the plain background.
  EXPECT_EQ(tvx::testing::pixel_rgb(image, 10, 10), (tvx::testing::Rgb{38, 38, 39}));
  cairo_surface_destroy(image);
}

TEST_F(AboutTarvenaTest, FifthCtrlShiftClickTogglesTheDeveloperTools) {
  dialog = new AboutTarvena("0.0.0.0", nullptr);
  tvx::testing::LogCapture log;
  for (int click = 1; click <= 4; ++click) {
    dialog->onPanelClick(true, true);
  }
  // Neither this click nor the next has both keys down. Were they counted, the total would be 6
  // and the setting already on at the check below.
  dialog->onPanelClick(true, false);
  dialog->onPanelClick(false, false);
  EXPECT_FALSE(get_config_or(config_keys::ui_developer_tools_enable));
  dialog->onPanelClick(true, true);
  EXPECT_TRUE(get_config_or(config_keys::ui_developer_tools_enable));
  // The count runs on after the fifth click instead of starting again, so the tenth turns the
  // setting off.
  for (int click = 6; click <= 10; ++click) {
    dialog->onPanelClick(true, true);
  }
  EXPECT_FALSE(get_config_or(config_keys::ui_developer_tools_enable));
  EXPECT_EQ(dialog->clicks.clicks(), 10);
}

TEST_F(AboutTarvenaTest, ARealReleaseWithCtrlAndShiftIsCounted) {
  dialog = new AboutTarvena("0.0.0.0", nullptr);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetControlDown(true);
  release.SetShiftDown(true);
  release.SetEventObject(dialog->panel);
  // Goes through the panel's event handler, so this also proves that the click handler is bound.
  dialog->panel->GetEventHandler()->ProcessEvent(release);
  wxMouseEvent plain(wxEVT_LEFT_UP);
  plain.SetEventObject(dialog->panel);
  dialog->panel->GetEventHandler()->ProcessEvent(plain);
  // Two releases were sent, but the plain one does not count.
  EXPECT_EQ(dialog->clicks.clicks(), 1);
}

} // namespace
} // namespace tvx::ui::wx
