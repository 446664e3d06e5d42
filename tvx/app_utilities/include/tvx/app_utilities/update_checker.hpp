#pragma once

#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/app_utilities/version.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx::app_utilities {

// A newer version found by the update check.
struct Update {
  std::string version;                      // as the reply gives it
  std::string filename;                     // may be empty
  std::string url;                          // https on the update server's host, or empty
  std::optional<std::string> summary;       // absent when empty
  std::optional<std::string> read_more_url; // https on the update server's host; absent when empty
};

// What the check needs, taken by value on the thread that owns the settings.
struct UpdateCheckSettings {
  std::string endpoint; // empty: the check is off
  http::Options transport{.connect_timeout = std::chrono::seconds(10),
                          .total_timeout = std::chrono::seconds(30),
                          .max_body_bytes = 64 * 1024};
};

// The settings from the settings store ("update_check.url").
UpdateCheckSettings update_check_settings();

// The product entry of an update reply: the object "Tarvena 5" of the object
// "Linux". Missing members read as empty texts.
struct UpdateReply {
  std::string version;
  std::string filename;
  std::string summary;
  std::string read_more_url;
  std::string url;
};
struct UpdateReplyError {
  std::string message;
};
std::variant<UpdateReply, UpdateReplyError> parse_update_reply(std::string_view body);

// Whether a link of the reply may be shown: an https address on `endpoint_host`.
bool is_update_link_allowed(std::string_view link, std::string_view endpoint_host);

// Asks the update endpoint once whether a version newer than `running`
// exists. Blocking; logs every step and failure and never throws. Empty when
// the check is off, on any failure, and when nothing newer exists.
std::optional<Update> check_for_update(const Version& running, const UpdateCheckSettings& settings);

} // namespace tvx::app_utilities
