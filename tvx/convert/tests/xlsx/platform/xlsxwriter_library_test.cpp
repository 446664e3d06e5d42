/*
 * Checks the loading of libxlsxwriter at run time. One test gives load_xlsxwriter_library several
 * file names and looks at the result and the error text; the other takes the table of functions
 * from xlsxwriter_library and calls through it.
 */
#include "tvx/convert/xlsx/platform/xlsxwriter_library.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::xl {
namespace {

TEST(XlsxwriterLibrary, LoadsOnlyALibraryWithEveryFunction) {
  const struct {
    const char* file_name;
    bool loads;
    // Text looked for anywhere in the error, so the wording around it may differ.
    std::string error_holds;
  } cases[] = {
      {xlsxwriter_library_file_name, true, ""},
      {"libtarvena-no-such-library.so.1", false, "libtarvena-no-such-library.so.1"},
      // Loads, but is not libxlsxwriter.
      {"libc.so.6", false, "the library has no function workbook_new_opt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    std::string error;
    const std::optional<XlsxwriterLibrary> library = load_xlsxwriter_library(c.file_name, error);
    EXPECT_EQ(library.has_value(), c.loads);
    EXPECT_NE(error.find(c.error_holds), std::string::npos) << error;
    // A failed expectation above does not end the test, so the functions are looked at only when a
    // library came back.
    if (library) {
      EXPECT_TRUE(error.empty()) << error;
      EXPECT_NE(library->workbook_new_opt, nullptr);
      EXPECT_NE(library->format_set_indent, nullptr);
    }
  }
}

TEST(XlsxwriterLibrary, TheWritersLibraryIsLoadedOnceAndWorks) {
  std::string error;
  const XlsxwriterLibrary* first = xlsxwriter_library(error);
  ASSERT_NE(first, nullptr) << error;
  // The same address shows that the second call hands out the first call's table.
  EXPECT_EQ(xlsxwriter_library(error), first);
  EXPECT_TRUE(error.empty()) << error;
  // The library's own table of messages answers through the loaded function.
  EXPECT_STREQ(first->strerror(LXW_ERROR_MEMORY_MALLOC_FAILED), lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
}

} // namespace
} // namespace tvx::xl
