/*
 * Checks that libcurl is loaded at run time either with all its needed functions or not at all,
 * and that the client's shared copy works. load_curl_library returns a table of function pointers
 * or a reason in error, while curl_library hands out the same loaded table again.
 */
#include "tvx/app_utilities/platform/curl_library.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::app_utilities::http {
namespace {

TEST(CurlLibrary, LoadsOnlyALibraryWithEveryFunction) {
  const struct {
    const char* file_name;
    bool loads;
    std::string error_holds;
  } cases[] = {
      {curl_library_file_name, true, ""},
      {"libtarvena-no-such-library.so.1", false, "libtarvena-no-such-library.so.1"},
      // Loads, but is not libcurl.
      {"libc.so.6", false, "the library has no function curl_global_init"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    std::string error;
    const std::optional<CurlLibrary> library = load_curl_library(c.file_name, error);
    EXPECT_EQ(library.has_value(), c.loads);
    EXPECT_NE(error.find(c.error_holds), std::string::npos) << error;
    if (library) {
      // A successful load leaves no text behind, so a filled error means failure.
      EXPECT_TRUE(error.empty()) << error;
      EXPECT_NE(library->global_init, nullptr);
      EXPECT_NE(library->mime_type, nullptr);
    }
  }
}

TEST(CurlLibrary, TheClientsLibraryIsLoadedOnceAndWorks) {
  const CurlLibrary* first = curl_library();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(curl_library(), first);
  // It parses a URL, which needs no connection.
  CURLU* const url = first->url();
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(first->url_set(url, CURLUPART_URL, "https://example.invalid:8443/a?b", 0), CURLUE_OK);
  char* port = nullptr;
  ASSERT_EQ(first->url_get(url, CURLUPART_PORT, &port, 0), CURLUE_OK);
  EXPECT_STREQ(port, "8443");
  // libcurl allocated the port string and the caller owns it, so it goes back through the same
  // library's free.
  first->free(port);
  first->url_cleanup(url);
}

} // namespace
} // namespace tvx::app_utilities::http
