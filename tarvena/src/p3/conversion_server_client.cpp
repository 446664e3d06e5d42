#include "tvx/app/p3/conversion_server_client.hpp"

#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/app_utilities/user_agent.hpp"
#include "tvx/convert/p3/p3_project_location.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

namespace tvx::app {
namespace {

namespace http = app_utilities::http;

double server_fraction_of(std::uint64_t done, std::uint64_t total) {
  // 0 / 0 stays "not a number": the size is not known yet.
  return static_cast<double>(done) / static_cast<double>(std::max(total, done));
}

ServerResponse send_server_files(const std::vector<std::string>& files, const std::string& url,
                                 const ServerHeaders& headers, const std::function<void(double, double)>& progress,
                                 const ServerLimits& limits) {
  std::error_code ignored;
  const auto version = app_utilities::get_file_version(std::filesystem::read_symlink("/proc/self/exe", ignored))
                           .value_or(app_utilities::Version{});
  // The system's name and release only; nothing else about the machine.
  app_utilities::HostPlatform platform = app_utilities::host_platform();
  platform.architecture.clear();
  std::string agentText = app_utilities::make_user_agent("Tarvena 5", "Tarvena", version, platform);
  if (const auto blank = agentText.find(" )"); blank != std::string::npos) {
    agentText.erase(blank, 1);
  }
  http::NameValue agent{"User-Agent", std::move(agentText)};
  std::vector<http::NameValue> all{std::move(agent)};
  all.insert(all.end(), headers.begin(), headers.end());

  std::vector<http::FilePart> parts;
  parts.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path path(files[i]);
    parts.push_back({fmt::format("file{}", i + 1), path, path.filename().string(), "application/octet-stream"});
  }
  TVX_LOG_INFO("POSTing files to: {}", url);
  http::Options options;
  options.connect_timeout = limits.connect_timeout;
  options.total_timeout = limits.total_timeout;
  options.low_speed_bytes = limits.low_speed_bytes;
  options.low_speed_time = limits.low_speed_time;
  options.max_body_bytes = limits.max_reply_bytes;
  options.allow_plain_http = true;
  const http::TransferProgress transfer = [&progress](const http::TransferCounts& counts) {
    if (progress) {
      progress(server_fraction_of(counts.uploaded, counts.upload_total),
               server_fraction_of(counts.downloaded, counts.download_total));
    }
    return true;
  };
  const http::Result result = http::post_files(url, parts, all, transfer, options);
  ServerResponse response;
  if (const auto* error = std::get_if<http::TransportError>(&result)) {
    response.error_code = static_cast<int>(error->kind) + 1;
    response.error_message = error->message;
    return response;
  }
  auto reply = std::get<http::Response>(result);
  response.status_code = reply.status;
  response.status_line = std::move(reply.status_line);
  response.text = std::move(reply.body);
  return response;
}

P3ImportResult server_unexpected(std::string text) { return P3ImportResult(P3ImportError::Unexpected, std::move(text)); }

} // namespace

ServerResponse upload_files(const std::vector<std::string>& files, const std::string& url,
                            const ServerHeaders& headers, const std::function<void(double, double)>& progress,
                            const ServerLimits& limits) {
  try {
    return send_server_files(files, url, headers, progress, limits);
  } catch (const std::exception& e) {
    TVX_LOG_ERROR("Exception during convert server request: {}", e.what());
    throw std::runtime_error(std::string("Exception during convert server request: ") + e.what());
  } catch (...) {
    TVX_LOG_ERROR("Unknown exception during convert server request");
    throw std::runtime_error("Unknown exception during convert server request");
  }
}

std::string conversion_server_endpoint(const std::string& address, std::int64_t port) {
  std::string host = address;
  while (!host.empty() && host.back() == '/') {
    host.pop_back();
  }
  if (host.empty()) {
    return {};
  }
  if (boost::algorithm::istarts_with(host, "https://")) {
    return host + "/p3/tarvena";
  }
  return "http://" + host + ":" + std::to_string(port) + "/p3/tarvena";
}

std::pair<std::string, double> conversion_transfer_progress(double up, double down) {
  // A fraction that is not a number fails every comparison.
  const char* text = up < 1 ? "Uploading" : down > 0 ? "Downloading" : "Converting";
  const double fraction = ((down > 0 ? down : 0.0) + (up > 0 ? up : 0.0)) * 0.5 * 0.5;
  return {text, fraction};
}

P3ImportResult import_p3_format_using_server(const std::string& projectName, const std::filesystem::path& folder,
                                             const P3ImportOptions& options,
                                             const std::function<void(double, const std::string&)>& progress,
                                             const ServerLimits& limits) {
  try {
    const std::string address(get_config_or(config_keys::convert_server_address));
    const std::int64_t port = get_config_or(config_keys::convert_server_port);
    const std::string endpoint = conversion_server_endpoint(address, port);
    if (endpoint.empty()) {
      TVX_LOG_ERROR("No conversion server configured");
      return server_unexpected("No conversion server configured");
    }
    const ServerHeaders headers{
        {"X-Tarvena-P3-DefaultOrganization", options.defaultOrganization == 1 ? "WBS" : "ActivityCodes"},
        {"X-Tarvena-P3-CodeNaming", options.codeNaming == 1 ? "DescriptionsWhenAvailable" : "ShortCodes"},
    };
    const std::vector<std::string> files = p3_project_files(folder, projectName);
    const auto adapter = [&progress](double up, double down) {
      if (progress) {
        const auto [text, fraction] = conversion_transfer_progress(up, down);
        progress(fraction, text);
      }
    };
    const ServerResponse response = upload_files(files, endpoint, headers, adapter, limits);
    if (response.error_code != 0) {
      TVX_LOG_ERROR("HTTP error: {}", response.error_message);
      return server_unexpected("HTTP error: " + response.error_message);
    }
    if (response.status_code == 200) {
      if (progress) {
        progress(0.5, "Loading project from server response...");
      }
      const auto loading = [&progress](double fraction, std::string_view text) {
        if (progress) {
          progress(0.5 + 0.5 * fraction, std::string(text));
        }
      };
      return P3ImportResult(load_tarvena_project_from_data(response.text, loading));
    }
    TVX_LOG_ERROR("HTTP status not OK: {} {}", response.status_code, response.status_line);
    return server_unexpected(fmt::format("HTTP status not OK: {} {}", response.status_code, response.status_line));
  } catch (const std::runtime_error& e) {
    TVX_LOG_ERROR("Could not use conversion server. std::runtime_error: {}", e.what());
    return server_unexpected(std::string("Runtime Error: ") + e.what());
  } catch (const std::exception& e) {
    TVX_LOG_ERROR("Could not use conversion server. std::exception: {}", e.what());
    return server_unexpected(std::string("Exception: ") + e.what());
  } catch (...) {
    TVX_LOG_ERROR("Could not use conversion server. Unknown exception type.");
    return server_unexpected("Unknown Exception");
  }
}

} // namespace tvx::app
