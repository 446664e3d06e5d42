#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/panel.h>

namespace {

using tvx::app::MainTarvenaFrame;

// A main frame over its own document manager, with the developer menu.
class MainFrameWindow : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, true, tvx::ConfigLevel::Runtime);
    manager = new wxDocManager;
    frame = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(1280, 720));
    frame->Show();
    tvx::testing::yield_until_idle();
  }
  void TearDown() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
    delete manager;
    tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, false, tvx::ConfigLevel::Runtime);
  }
  void send(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
  }
  wxDocManager* manager = nullptr;
  MainTarvenaFrame* frame = nullptr;
};

TEST_F(MainFrameWindow, ShowsTheStartPageOverTheClientArea) {
  tvx::testing::repaint_now(*frame);
  const wxSize client = frame->GetClientSize();
  EXPECT_EQ(frame->startPage()->GetSize(), client);
  EXPECT_EQ(frame->GetSize().x, 1280);
  const std::string shot = tvx::testing::grab_window(*frame, "main_frame");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* image = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // The title band at the top, the light page below it.
  const int height = cairo_image_surface_get_height(image);
  const int top = height - client.y;
  EXPECT_EQ(tvx::testing::pixel_rgb(image, 5, top + 5), (tvx::testing::Rgb{38, 70, 120}));
  EXPECT_EQ(tvx::testing::pixel_rgb(image, 5, height - 5), (tvx::testing::Rgb{246, 247, 249}));
  cairo_surface_destroy(image);
}

TEST_F(MainFrameWindow, EveryPendingCommandReachesItsHandler) {
  struct Case {
    int id;
    const char* path;
  };
  const Case cases[] = {
      {1378, "Help > Tarvena Help..."},
      {1379, "Help > Check for Updates..."},
      {1380, "Help > Changelog..."},
      {1383, "Help > Show Auto-Saves..."},
      {1384, "Help > Show Samples..."},
      {1381, "Help > Contact Support..."},
      {1382, "Help > Send Feedback..."},
      {1385, "Help > Tarvena Website..."},
      {1386, "Help > Additional Licenses..."},
      {wxID_ABOUT, "Help > About Tarvena..."},
      {1387, "Help > Restore Application Defaults..."},
      {8, "Import > MPX..."},
      {9, "Import > Microsoft Project XML..."},
      {10, "Import > Excel..."},
      {11, "Import > CSV..."},
      {12, "Import > Primavera P6 XER..."},
      {13, "Developer > Access violation"},
      {14, "Developer > Exceed array bounds"},
      {15, "Developer > Stack overflow"},
      {16, "Developer > Divide by zero"},
      {28, "Developer > Decompress project..."},
      {29, "Developer > XER to Sqlite3 Database..."},
      {30, "Developer > Mass Export to XER..."},
  };
  for (const Case& c : cases) {
    tvx::testing::LogCapture capture;
    send(c.id);
    EXPECT_EQ(frame->lastPendingCommand(), wxString::FromUTF8(c.path)) << c.id;
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info, c.path)) << c.id;
  }
}

TEST_F(MainFrameWindow, SettingCommandsWriteTheRuntimeLevel) {
  send(25);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_type), "legacy");
  send(27);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_type), "immediate");
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_immediate_rasterizer), "nanovg");
  send(26);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::renderer_immediate_rasterizer), "cairo");
  const bool before = tvx::get_config_or(tvx::config_keys::btrieve_available);
  send(24);
  EXPECT_EQ(tvx::get_config_or(tvx::config_keys::btrieve_available), !before);
}

TEST_F(MainFrameWindow, ThrowingCommandsThrowAndTheHandledOneDoesNot) {
  EXPECT_THROW(send(17), std::runtime_error);
  EXPECT_THROW(send(18), std::runtime_error);
  EXPECT_THROW(send(19), int);
  tvx::testing::LogCapture capture;
  EXPECT_NO_THROW(send(20));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Forwarding std::exception to Sentry: Test handled std::exception"));
  send(21);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "Test logger error"));
}

TEST_F(MainFrameWindow, DeveloperMenuOnlyWhenAsked) {
  EXPECT_NE(frame->GetMenuBar()->FindMenu("Developer"), wxNOT_FOUND);
  tvx::push_config(tvx::config_keys::ui_developer_tools_enable.key, false, tvx::ConfigLevel::Runtime);
  auto* plain = new MainTarvenaFrame(manager, "Tarvena 5", wxSize(640, 480));
  EXPECT_EQ(plain->GetMenuBar()->FindMenu("Developer"), wxNOT_FOUND);
  EXPECT_NE(plain->GetMenuBar()->FindMenu("Help"), wxNOT_FOUND);
  plain->Destroy();
}

} // namespace
