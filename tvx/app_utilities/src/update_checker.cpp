/*
 * Asks the configured endpoint over HTTP whether a newer version exists and turns the JSON reply
 * into an Update. check_for_update drives the steps: request, status check, parsing, version
 * comparison, then filtering of links. Each failure on the way is logged and ends in an empty
 * result, the same as when no update exists, so callers cannot tell the two apart. Links in the
 * reply are passed on only if they are https and on the endpoint's own host.
 */
#include "tvx/app_utilities/update_checker.hpp"

#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <nlohmann/json.hpp>

#include <exception>

namespace tvx::app_utilities {

namespace {

constexpr std::string_view update_log_dash_line = "-------------------------------";
constexpr std::string_view update_log_dot_line = "...............................";
constexpr std::string_view update_platform_key = "Linux";
constexpr std::string_view update_product_key = "Tarvena 5";

// A member's text; empty when missing; a member of another type throws.
std::string update_reply_text(const nlohmann::json::object_t& product, const char* key) {
  const auto found = product.find(key);
  // The get throws a JSON type error for a number or null, which parse_update_reply turns into an
  // UpdateReplyError.
  return found == product.end() ? std::string{} : found->second.get<std::string>();
}

// The link when it may be shown, else empty; an empty link stays empty.
std::string allowed_update_link(std::string link, std::string_view endpoint_host) {
  return link.empty() || is_update_link_allowed(link, endpoint_host) ? link : std::string{};
}

} // namespace

UpdateCheckSettings update_check_settings() {
  UpdateCheckSettings settings;
  // An empty address turns the check off.
  settings.endpoint = std::string(get_config_or(config_keys::update_check_url));
  return settings;
}

std::variant<UpdateReply, UpdateReplyError> parse_update_reply(std::string_view body) {
  try {
    // Only the path to the product entry is kept: other products and
    // platforms are parsed (a syntax error anywhere still fails) but not stored.
    const auto keep_path = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      // Keys of the outermost object have depth 1 and those inside it depth 2. So "Linux" is kept
      // at depth 1 and "Tarvena 5" at depth 2, while deeper keys such as "version" are all kept.
      // Returning false drops the key together with its value.
      if (event != nlohmann::json::parse_event_t::key || depth > 2) {
        return true;
      }
      return parsed == (depth == 1 ? update_platform_key : update_product_key);
    };
    const auto document = nlohmann::json::parse(body, keep_path);
    // get_ref throws if the value is not an object, so a reply such as [] becomes an error result.
    const auto& root = document.get_ref<const nlohmann::json::object_t&>();
    const auto& platform = root.at(std::string(update_platform_key)).get_ref<const nlohmann::json::object_t&>();
    const auto& product = platform.at(std::string(update_product_key)).get_ref<const nlohmann::json::object_t&>();
    UpdateReply reply;
    // Missing members become empty strings and are not an error here; the caller decides what an
    // empty one means.
    reply.version = update_reply_text(product, "version");
    reply.filename = update_reply_text(product, "filename");
    reply.summary = update_reply_text(product, "summary");
    reply.read_more_url = update_reply_text(product, "read_more_url");
    reply.url = update_reply_text(product, "url");
    return reply;
  } catch (const nlohmann::json::exception& error) {
    // Covers syntax errors and wrong types. The library's exceptions do not derive from
    // std::out_of_range, so the missing-key case needs its own handler.
    return UpdateReplyError{error.what()};
  } catch (const std::out_of_range& error) {
    // object_t::at of a missing key
    return UpdateReplyError{error.what()};
  }
}

bool is_update_link_allowed(std::string_view link, std::string_view endpoint_host) {
  const auto parts = http::split_url(link);
  if (!parts || parts->scheme != "https") {
    return false;
  }
  std::string host(endpoint_host);
  // Host names ignore case, and the configured one may contain capitals. The unsigned char
  // parameter matters because tolower is undefined for negative values.
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The whole host must be equal; a subdomain of the endpoint's host does not match.
  return parts->host == host;
}

std::optional<Update> check_for_update(const Version& running, const UpdateCheckSettings& settings) {
  // The whole check runs inside this block, so an exception from any step is logged and becomes an
  // empty result instead of reaching the caller.
  try {
    if (settings.endpoint.empty()) {
      TVX_LOG_INFO("Update check disabled");
      return std::nullopt;
    }
    TVX_LOG_INFO("Beginning update check");
    const std::string os_name = get_os_name();
    TVX_LOG_INFO("Beginning update check network request");
    TVX_LOG_INFO("{}", update_log_dash_line);
    TVX_LOG_INFO("Update Check Request");
    TVX_LOG_INFO("{}", update_log_dot_line);
    TVX_LOG_INFO("- Sending update check request");
    const std::string version_text = version_to_string(running);
    // The running version goes out twice, as a query parameter and in the User-Agent header.
    auto result = http::get(settings.endpoint, {{"format", "json"}, {"version", version_text}},
                            {{"User-Agent", "Tarvena/" + version_text}, {"X-PF", os_name}}, settings.transport);
    // A transport error means there is no response to examine; a response with a bad status is
    // handled separately below.
    if (const auto* error = std::get_if<http::TransportError>(&result)) {
      TVX_LOG_ERROR("  - HTTP error: {}", error->message);
      TVX_LOG_INFO("{}", update_log_dash_line);
      return std::nullopt;
    }
    const auto& response = std::get<http::Response>(result);
    // Only 200 is accepted; other success codes such as 204 also end the check.
    if (response.status != 200) {
      TVX_LOG_ERROR("  - HTTP status not OK: {}", response.status);
      TVX_LOG_INFO("{}", update_log_dash_line);
      return std::nullopt;
    }
    auto parsed = parse_update_reply(response.body);
    if (const auto* error = std::get_if<UpdateReplyError>(&parsed)) {
      TVX_LOG_ERROR("Error parsing update check JSON document: {}", error->message);
      return std::nullopt;
    }
    auto& reply = std::get<UpdateReply>(parsed);
    if (!is_newer_version(reply.version, running)) {
      TVX_LOG_INFO("- Running latest version");
      TVX_LOG_INFO("{}", update_log_dash_line);
      return std::nullopt;
    }
    TVX_LOG_INFO("- Update is available");
    TVX_LOG_INFO("  - Version:       {}", reply.version);
    TVX_LOG_INFO("  - Installer:     {}", reply.filename);
    TVX_LOG_INFO("  - Summary:       {}", reply.summary);
    TVX_LOG_INFO("  - Read More URL: {}", reply.read_more_url);
    TVX_LOG_INFO("  - Installer URL: {}", reply.url);
    // Links go to the browser only when they are https on the update server itself.
    const std::string endpoint_host = http::split_url(settings.endpoint).value_or(http::UrlParts{}).host;
    Update update;
    // Moved only now, after the log lines above have used these strings. The URLs are copied,
    // because their original lengths are compared below.
    update.version = std::move(reply.version);
    update.filename = std::move(reply.filename);
    update.url = allowed_update_link(reply.url, endpoint_host);
    // The filter returns the link unchanged or empty, so a different size means it was refused. A
    // link that was empty to begin with gives 0 on both sides and no warning.
    if (update.url.size() != reply.url.size()) {
      TVX_LOG_WARN("  - Installer URL not shown: not an https address on {}", endpoint_host);
    }
    const std::string read_more_url = allowed_update_link(reply.read_more_url, endpoint_host);
    if (read_more_url.size() != reply.read_more_url.size()) {
      TVX_LOG_WARN("  - Read More URL not shown: not an https address on {}", endpoint_host);
    }
    // An empty summary or read-more link is not assigned, so those members keep their initial
    // state.
    if (!reply.summary.empty()) {
      update.summary = std::move(reply.summary);
    }
    if (!read_more_url.empty()) {
      update.read_more_url = read_more_url;
    }
    TVX_LOG_INFO("{}", update_log_dash_line);
    return update;
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Exception ({}) during update check", error.what());
  } catch (...) {
    TVX_LOG_ERROR("- Unknown exception during update check");
  }
  return std::nullopt;
}

} // namespace tvx::app_utilities
