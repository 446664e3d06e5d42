#pragma once

#include "tvx/app_utilities/version.hpp"

#include <string>
#include <string_view>

namespace tvx::app_utilities {

// The system a request comes from, as the User-Agent text names it.
struct HostPlatform {
  std::string name;         // "Linux"
  std::string os_version;   // the kernel release; may be empty
  std::string architecture; // "x86_64"
};

// "{application}/{major}.{minor} (PC; {platform} {os version} {architecture})
// {product without blanks}/{major}.{minor}.{build}.{revision}", for example
// "Tarvena/5.6 (PC; Linux 6.1.0-18-amd64 x86_64) Tarvena5/5.6.3.0".
std::string make_user_agent(std::string_view product_name, std::string_view application_name, const Version& version,
                            const HostPlatform& platform);

} // namespace tvx::app_utilities
