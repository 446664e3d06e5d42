#pragma once

// Importing a P3 or SureTrak project through the conversion server: its
// table files go up in one multipart POST and the reply is a project file.
// No window is involved; it runs on the import task's thread.

#include "tvx/convert/p3/p3_import_result.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::app {

// The HTTP reply as the client sees it; error_code is 0 when the transfer
// itself worked.
struct ServerResponse {
  long status_code = 0;
  std::string status_line;
  std::string text;
  int error_code = 0;
  std::string error_message;
};

using ServerHeaders = std::vector<std::pair<std::string, std::string>>;

// The request's bounds: a configured server that answers at its own pace
// may take long, but a silent one must not hold the import for ever.
struct ServerLimits {
  std::chrono::milliseconds connect_timeout = std::chrono::seconds(30);
  std::chrono::milliseconds total_timeout = std::chrono::minutes(30);
  std::uint32_t low_speed_bytes = 1;
  std::chrono::seconds low_speed_time = std::chrono::seconds(120);
  std::size_t max_reply_bytes = std::size_t{512} * 1024 * 1024;
};

// Posts the files as parts "file1", "file2", ... in the given order, each
// under its own file name as "application/octet-stream", with a User-Agent
// and then the extra headers (a name already set, compared without case,
// keeps its first value). `progress` hears the upload and download
// fractions (not a number while a size is unknown). Every failure inside
// leaves as std::runtime_error.
ServerResponse upload_files(const std::vector<std::string>& files, const std::string& url,
                            const ServerHeaders& headers, const std::function<void(double, double)>& progress,
                            const ServerLimits& limits = {});

// The endpoint for the configured address and port: "http://" + address +
// ":" + port + "/p3/tarvena", or, for an address that begins "https://",
// the address as given followed by "/p3/tarvena". Empty without an address.
std::string conversion_server_endpoint(const std::string& address, std::int64_t port);

// The upload and download fractions as a status text and a share of the
// whole import (the transfer covers 0 to 0.5).
std::pair<std::string, double> conversion_transfer_progress(double up, double down);

// Converts one project by the server named in the settings; every failure is
// a result of kind Unexpected with its text, never an exception.
P3ImportResult import_p3_format_using_server(const std::string& projectName, const std::filesystem::path& folder,
                                             const P3ImportOptions& options,
                                             const std::function<void(double, const std::string&)>& progress,
                                             const ServerLimits& limits = {});

} // namespace tvx::app
