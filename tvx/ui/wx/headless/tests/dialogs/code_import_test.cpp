/*
 * Checks how activity codes are read from another project file, what the user is told when that
 * fails, and the built-in colour code. The load result holds either the codes or a caption, a
 * message and an error flag for the dialog. Files are written to a temporary folder, so the tests
 * use the real save and load paths.
 */
#include "tvx/ui/wx/dialogs/code_import.hpp"

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::ui::wx {
namespace {

TEST(CodeImport, CodesOfAnotherProjectFile) {
  const tvx::testing::TemporaryFolder folder;
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  ActivityCode phase("Phase", generate_uuid());
  phase.addValue(ActivityCodeValue("Design", generate_uuid(), Color{0.0f, 1.0f, 0.0f, 1.0f}));
  storepoint->addActivityCode(phase);
  const auto path = folder / "other.tqd";
  // The code travels through a real file, so a failed save stops the test here and is not mistaken
  // for a failed import.
  ASSERT_TRUE(save_project_file(path, project));
  const auto result = load_codes_for_import(path);
  ASSERT_TRUE(result.codes);
  // Searched by name, so other codes in the file and their order do not matter.
  const auto found = std::find_if(result.codes->begin(), result.codes->end(),
                                  [](const ActivityCode& code) { return code.name() == "Phase"; });
  ASSERT_NE(found, result.codes->end());
  EXPECT_EQ(found->values().size(), 1u);
}

TEST(CodeImport, FailuresAreWhatTheUserIsShown) {
  const tvx::testing::TemporaryFolder folder;
  {
    // The inner block closes the stream, which puts the text on disk before the file is loaded.
    std::ofstream corrupt(folder / "corrupt.tqd");
    corrupt << "<not a project";
  }
  tvx::testing::LogCapture log;
  const auto missing = load_codes_for_import(folder / "missing.tqd");
  EXPECT_FALSE(missing.codes);
  EXPECT_EQ(missing.caption, "Import Error");
  EXPECT_EQ(missing.message, "The file could not be opened for importing");
  // A file that cannot be opened counts as an error; one that opens but does not parse gets
  // another caption and leaves the flag false.
  EXPECT_TRUE(missing.error);
  const auto corrupt = load_codes_for_import(folder / "corrupt.tqd");
  EXPECT_FALSE(corrupt.codes);
  EXPECT_EQ(corrupt.caption, "Could not open project");
  EXPECT_FALSE(corrupt.message.empty());
  EXPECT_FALSE(corrupt.error);
  // Error records become crash-report events: they carry no path.
  for (const auto& text : log.texts(LogLevel::error)) {
    EXPECT_EQ(text.find(folder.path().string()), std::string::npos) << "no path in an error record: " << text;
  }
}

TEST(CodeImport, MaterialColorCode) {
  const ActivityCode code = material_color_code();
  EXPECT_EQ(code.name(), "Color");
  ASSERT_EQ(code.values().size(), 19u);
  EXPECT_EQ(code.values().front().name(), "Red");
  EXPECT_EQ(code.values()[3].name(), "Deep Purple");
  EXPECT_EQ(code.values().back().name(), "Blue Grey");
  EXPECT_EQ(code.values()[5].color(), material_color(MaterialHue::Blue, MaterialShade::S500).fill);
  // Every call creates new ids, so two colour codes never share a value id even though their names
  // match.
  EXPECT_NE(material_color_code().values().front().uuid(), code.values().front().uuid());
}

} // namespace
} // namespace tvx::ui::wx
