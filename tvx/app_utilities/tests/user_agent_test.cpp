/*
 * Checks the exact user agent text built from a product name, an application name, a version and a
 * platform. The application carries two version parts and the product token all four.
 */
#include "tvx/app_utilities/user_agent.hpp"

#include <gtest/gtest.h>

namespace tvx::app_utilities {
namespace {

TEST(MakeUserAgent, FormatsApplicationPlatformAndProductToken) {
  const struct {
    std::string_view product;
    HostPlatform platform;
    std::string_view expected;
  } cases[] = {
      {"Tarvena 5", {"Windows", "10.0", "Win64"}, "Tarvena/5.6 (PC; Windows 10.0 Win64) Tarvena5/5.6.3.0"},
      // The OS version could not be read.
      {"Tarvena 5", {"Windows", "", "Win64"}, "Tarvena/5.6 (PC; Windows  Win64) Tarvena5/5.6.3.0"},
      {"Tarvena 5", {"Linux", "6.1.0-18-amd64", "x86_64"},
       "Tarvena/5.6 (PC; Linux 6.1.0-18-amd64 x86_64) Tarvena5/5.6.3.0"},
      {" Tarvena  Pro 5 ", {"Linux", "6.1.0", "aarch64"}, "Tarvena/5.6 (PC; Linux 6.1.0 aarch64) TarvenaPro5/5.6.3.0"},
  };
  for (const auto& [product, platform, expected] : cases) {
    // Spaces anywhere in the product name are removed, so " Tarvena  Pro 5 " becomes TarvenaPro5.
    EXPECT_EQ(make_user_agent(product, "Tarvena", Version{5, 6, 3, 0}, platform), expected);
  }
}

} // namespace
} // namespace tvx::app_utilities
