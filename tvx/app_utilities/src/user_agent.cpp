#include "tvx/app_utilities/user_agent.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tvx::app_utilities {

std::string make_user_agent(std::string_view product_name, std::string_view application_name, const Version& version,
                            const HostPlatform& platform) {
  std::string product_token(product_name);
  // A space would split the product name into two tokens in the header, so "My App" becomes
  // "MyApp". The application name is used as given.
  product_token.erase(std::remove(product_token.begin(), product_token.end(), ' '), product_token.end());
  const std::string platform_text = fmt::format("{} {} {}", platform.name, platform.os_version, platform.architecture);
  return fmt::format("{}/{}.{} (PC; {}) {}/{}.{}.{}.{}", application_name, version.major, version.minor, platform_text,
                     product_token, version.major, version.minor, version.build, version.revision);
}

} // namespace tvx::app_utilities
