// The libraries a start of the program loads: those that a feature loads
// when it is first used stay out, with everything they need (the loader
// lists every library it would load and runs nothing).

#include "tvx/testing/child_process.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramLibraries, TheOnesLoadedWhenFirstUsedAreNotLoadedAtStart) {
  const auto result = tvx::testing::run_child({TVX_TARVENA_EXECUTABLE}, {{{"LD_TRACE_LOADED_OBJECTS", "1"}}, {}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // The listing names what the program links.
  ASSERT_NE(result.output.find("libwx_baseu"), std::string::npos) << result.output;
  const struct {
    const char* library;
    const char* loaded_by;
  } cases[] = {
      {"libxlsxwriter.so", "the workbook writer"},
      {"libminizip.so", "libxlsxwriter"},
      {"libcrypto.so", "libxlsxwriter"},
      {"libcurl.so", "the HTTP client"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(result.output.find(c.library), std::string::npos)
        << c.library << " (loaded by " << c.loaded_by << ") is loaded at start:\n"
        << result.output;
  }
}

} // namespace
