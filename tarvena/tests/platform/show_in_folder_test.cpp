/*
 * Runs show_in_folder against a real D-Bus session bus that belongs to the test, so no file
 * manager of the desktop is involved. A test either plays the file manager, and finds the request
 * in calls, or leaves its name without an owner and watches the fallback arrive at a
 * ScopedDefaultAppLauncher. Requests and answers are delivered by GLib's default main context on
 * the test's own thread. Nothing arrives unless the test turns that loop, which is why results are
 * awaited with runUntil.
 */
#include "tvx/app/platform/show_in_folder.hpp"

#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace tvx::app::platform {
namespace {

// The argument types here must agree with the "(as&s)" that the handler unpacks. ShowItems has no
// out argument, so its reply is empty.
constexpr const char* file_manager_xml =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' name='uris' direction='in'/>"
    "<arg type='s' name='startupId' direction='in'/></method>"
    "</interface></node>";

// A private session bus for the test (its own dbus-daemon), on which the
// test may play the file manager and record what it is asked to show.
class ShowInFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    gchar* daemon = g_find_program_in_path("dbus-daemon");
    const bool missing = daemon == nullptr;
    g_free(daemon);
    if (missing) {
      // Skipping leaves bus_ null. TearDown still runs after a skip, so it has to cope with that.
      GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    }
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    // Also points the session bus address in the environment at this daemon, which is how the code
    // under test reaches it; it has to come before any use of the session bus.
    g_test_dbus_up(bus_);
  }
  // Undoes only what was set up, in reverse: the name is given up while its connection is open,
  // and the connection is closed while the bus still runs.
  void TearDown() override {
    if (owner_ != nullptr) {
      if (nameId_ != 0) {
        g_bus_unown_name(nameId_);
      }
      g_dbus_connection_close_sync(owner_, nullptr, nullptr);
      g_object_unref(owner_);
    }
    if (info_ != nullptr) {
      g_dbus_node_info_unref(info_);
    }
    if (bus_ != nullptr) {
      g_test_dbus_down(bus_);
      g_object_unref(bus_);
    }
  }

  // Owns the file manager's name and answers ShowItems.
  void playFileManager() {
    // A connection of its own, apart from the shared session one, so that TearDown can close it.
    // The message bus flag makes it register with the daemon, without which it could not own a
    // name.
    owner_ = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(bus_),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    info_ = g_dbus_node_info_new_for_xml(file_manager_xml, nullptr);
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
           GDBusMethodInvocation* invocation, gpointer data) {
          // The callbacks are plain C function pointers and cannot capture, so the fixture comes
          // in as user data.
          auto* self = static_cast<ShowInFolderTest*>(data);
          if (std::string(method) == "ShowItems") {
            GVariantIter* uris = nullptr;
            const gchar* startup = nullptr;
            // The iterator is a new one and must be freed, while "&s" only lends the strings from
            // parameters; they are copied before the handler returns.
            g_variant_get(parameters, "(as&s)", &uris, &startup);
            std::vector<std::string> call;
            const gchar* uri = nullptr;
            while (g_variant_iter_next(uris, "&s", &uri)) {
              call.push_back(uri);
            }
            g_variant_iter_free(uris);
            // The startup id goes last, behind a prefix, so one URI with an empty id is recorded
            // as two entries: the URI and "startup:".
            call.push_back(std::string("startup:") + startup);
            self->calls.push_back(call);
          }
          // The caller waits for an answer, and this call also takes over the invocation. A null
          // value stands for the empty reply.
          g_dbus_method_invocation_return_value(invocation, nullptr);
        },
        nullptr, nullptr, {}};
    // The object is registered before the name is requested, so whoever sees the name also finds
    // the object.
    ASSERT_NE(g_dbus_connection_register_object(owner_, "/org/freedesktop/FileManager1", info_->interfaces[0],
                                                &vtable, this, nullptr, nullptr),
              0u);
    nameId_ = g_bus_own_name_on_connection(
        owner_, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<ShowInFolderTest*>(data)->owned = true; },
        nullptr, this, nullptr);
    // The name is granted asynchronously. A test that went on before that could find no owner and
    // get the fallback instead.
    ASSERT_TRUE(runUntil([this] { return owned; }));
  }

  // Runs the main loop until the condition holds (at most five seconds).
  static bool runUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < end) {
      // Does not block, so the deadline is still checked when no event comes.
      g_main_context_iteration(nullptr, FALSE);
    }
    return condition();
  }

  // Needs an absolute path, since GLib gives null for a relative one. The result is
  // percent-encoded, so a blank becomes %20.
  static std::string uri_of(const std::filesystem::path& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string text = uri;
    g_free(uri);
    return text;
  }

  std::vector<std::vector<std::string>> calls;
  bool owned = false;

private:
  GTestDBus* bus_ = nullptr;
  GDBusConnection* owner_ = nullptr;
  GDBusNodeInfo* info_ = nullptr;
  guint nameId_ = 0;
};

TEST_F(ShowInFolderTest, AsksTheFileManagerToShowTheFileAsOneUri) {
  playFileManager();
  tvx::testing::TemporaryFolder folder;
  // Quotes, blanks and shell characters stay part of the one name.
  const std::filesystem::path file = folder / "bridge \"x\" ; rm -rf - Labour.xlsx";
  std::ofstream(file) << "x";
  std::vector<std::vector<std::string>> launched;
  // Only records the command and reports success, so a fallback that wrongly ran would show in
  // launched.
  ScopedDefaultAppLauncher launcher([&](const std::vector<std::string>& command) {
    launched.push_back(command);
    return true;
  });
  show_in_folder(file);
  ASSERT_TRUE(runUntil([this] { return !calls.empty(); }));
  EXPECT_EQ(calls[0], (std::vector<std::string>{uri_of(file), "startup:"}));
  // The answer arrives; no fallback runs.
  for (int i = 0; i < 50; ++i) {
    // An event that should not come cannot be awaited, so a fixed number of turns gives it the
    // chance to show up.
    g_main_context_iteration(nullptr, FALSE);
  }
  EXPECT_TRUE(launched.empty());
}

TEST_F(ShowInFolderTest, WithoutAFileManagerTheFolderOpensInTheDefaultApplication) {
  tvx::testing::TemporaryFolder folder;
  const std::filesystem::path file = folder / "out.xlsx";
  std::vector<std::vector<std::string>> launched;
  ScopedDefaultAppLauncher launcher([&](const std::vector<std::string>& command) {
    launched.push_back(command);
    return true;
  });
  show_in_folder(file);
  ASSERT_TRUE(runUntil([&] { return !launched.empty(); }));
  // The fallback gets the containing folder, not the file, as an argument of its own with no shell
  // quoting.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", folder.path().string()}));
}

TEST_F(ShowInFolderTest, WhenNothingCanShowItOnlyAnInformationRecordIsLeft) {
  tvx::testing::TemporaryFolder folder;
  const std::filesystem::path file = folder / "out.xlsx";
  tvx::testing::LogCapture log;
  // Refuses every launch. With no file manager on the bus either, both ways fail, and that must
  // end in an information record, not an error.
  ScopedDefaultAppLauncher launcher([](const std::vector<std::string>&) { return false; });
  show_in_folder(file);
  const std::string expected = "Could not show '" + file.string() + "' in its folder";
  ASSERT_TRUE(runUntil([&] { return log.contains(LogLevel::info, expected); }));
}

} // namespace
} // namespace tvx::app::platform
