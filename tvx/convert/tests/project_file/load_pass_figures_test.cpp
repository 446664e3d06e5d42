/*
 * Checks how the size of the text a load goes through is added up while a recording is open. A
 * small project is built from two known texts and loaded from memory, plain or compressed.
 * Recordings nest by scope, so the test reads the current one before, inside and after each block
 * to see that the outer one returns.
 */
#include "tvx/convert/project_file/load_pass_figures.hpp"

#include "tqd_test_files.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

// This text goes between the tags unchanged, so its size is exactly the byte count expected later.
constexpr std::string_view activities_text =
    "<activity id=\"A\" original_duration=\"1 day\" remaining_duration=\"1 day\"/>"
    "<activity id=\"B\" original_duration=\"2 days\" remaining_duration=\"2 days\"/>";
constexpr std::string_view relationships_text =
    "<relationship predecessor=\"A\" successor=\"B\" type=\"FinishToStart\" lag=\"0 days\" driving=\"false\"/>";

std::string project_file(bool compressed) {
  return testing::tqd_file(
      testing::project_xml("<settings/><storepoints><storepoint name=\"S\" start=\"20240101T000000\" "
                           "data_date=\"20240102T000000\"><activities>" +
                           std::string(activities_text) + "</activities><relationships>" +
                           std::string(relationships_text) + "</relationships></storepoint></storepoints>"),
      compressed);
}

void load(bool compressed) { ASSERT_NE(load_tarvena_project_from_data(project_file(compressed), {}), nullptr); }

// Each load adds the inflated text of its collections, plain or compressed,
// to the innermost recording only; none is kept without one.
TEST(LoadPassFigures, LoadsAddTheirCollectionsTextToTheInnermostRecording) {
  load(false);
  EXPECT_EQ(recorded_load_passes(), nullptr);
  LoadPassFigures outer;
  {
    const LoadPassRecording recording(outer);
    load(false);
    {
      LoadPassFigures inner;
      const LoadPassRecording inner_recording(inner);
      EXPECT_EQ(recorded_load_passes(), &inner);
      load(true);
      EXPECT_EQ(inner.activities.textBytes, activities_text.size());
      EXPECT_EQ(inner.relationships.textBytes, relationships_text.size());
      // Zero is allowed, as a short pass may take less than one clock tick.
      EXPECT_GE(inner.activities.nanoseconds, 0);
    }
    EXPECT_EQ(recorded_load_passes(), &outer);
    load(true);
  }
  EXPECT_EQ(recorded_load_passes(), nullptr);
  load(false);
  // Outer saw one plain and one compressed load; inner's load and the two outside add nothing.
  EXPECT_EQ(outer.activities.textBytes, 2 * activities_text.size());
  EXPECT_EQ(outer.relationships.textBytes, 2 * relationships_text.size());
}

} // namespace
} // namespace tvx
