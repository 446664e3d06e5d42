/*
 * Asks the desktop's file manager over D-Bus to show a file in its folder, and opens the folder
 * with the default application when that fails. Connecting blocks, but the request itself is
 * asynchronous: on_show_items_answered runs later from the GLib main loop, which must be running
 * for the answer or its fallback to arrive. A heap-allocated ShowInFolderCall carries the path and
 * the connection from one to the other.
 */
#include "tvx/app/platform/show_in_folder.hpp"

#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/core/utilities/log.hpp"

#include <gio/gio.h>

#include <memory>
#include <string>

namespace tvx::app::platform {
namespace {

struct ShowInFolderCall {
  std::filesystem::path path;
  GDBusConnection* connection = nullptr;
};

void show_containing_folder(const std::filesystem::path& path) {
  if (!open_with_default_app(path.parent_path())) {
    TVX_LOG_INFO("Could not show '{}' in its folder", path.string());
  }
}

void on_show_items_answered(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the object that show_in_folder released, so it is freed on both ways out.
  std::unique_ptr<ShowInFolderCall> call(static_cast<ShowInFolderCall*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply != nullptr) {
    g_variant_unref(reply);
  } else {
    TVX_LOG_INFO("The file manager did not show '{}': {}", call->path.string(),
                 error != nullptr ? error->message : "no answer");
    g_clear_error(&error);
    show_containing_folder(call->path);
  }
  g_object_unref(call->connection);
}

// A connection of its own, from the bus address the environment names now
// (the shared session connection would keep the first address it saw).
GDBusConnection* connect_session_bus() {
  GError* error = nullptr;
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (address == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  // The message bus flag makes GLib do the bus's opening handshake; without it the bus would not
  // route calls to named services.
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  g_free(address);
  g_clear_error(&error);
  return connection;
}

} // namespace

void show_in_folder(const std::filesystem::path& path) {
  std::error_code failure;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
  const std::filesystem::path& shown = failure ? path : absolute;
  // g_filename_to_uri needs an absolute path and returns null for a relative one, which leads to
  // the fallback.
  gchar* uri = g_filename_to_uri(shown.c_str(), nullptr, nullptr);
  GDBusConnection* connection = uri != nullptr ? connect_session_bus() : nullptr;
  if (connection == nullptr) {
    g_free(uri);
    show_containing_folder(shown);
    return;
  }
  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&uris, "s", uri);
  g_free(uri);
  // From here the callback owns the call data and the connection reference; GLib runs it on a
  // timeout too, so both are given back once.
  auto call = std::make_unique<ShowInFolderCall>(ShowInFolderCall{shown, connection});
  g_dbus_connection_call(connection, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, show_in_folder_timeout_ms, nullptr, on_show_items_answered,
                         call.release());
}

} // namespace tvx::app::platform
