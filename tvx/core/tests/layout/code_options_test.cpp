/*
 * Checks that the code options of a Gantt layout follow the activity codes of its storepoint. New
 * codes get hidden options with palette colours, deleted codes lose theirs, and the list takes the
 * order of the codes while the remaining options keep their settings. The revision tells whether
 * the list changed, so the tests count its steps closely: one for each option added, and one for a
 * removal, a reordering or a call of setOptions.
 */
#include "tvx/core/layout/code_options.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Holds a storepoint and a layout that start out unconnected; a test calls setStorepoint when it
// wants the options to follow the codes. The clock is declared first, so time is already fixed
// when the other two are built and stays fixed until they are destroyed.
class CodeOptionsTest : public ::testing::Test {
protected:
  CodeOptionsTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("S", BaseUnit::Days, nullptr),
        layout(generate_uuid(), "Gantt") {}

  boost::uuids::uuid addCode(const std::string& name) {
    const boost::uuids::uuid uuid = generate_uuid();
    EXPECT_TRUE(storepoint.addActivityCode(ActivityCode(name, uuid)));
    return uuid;
  }

  std::vector<boost::uuids::uuid> optionCodes() {
    std::vector<boost::uuids::uuid> codes;
    for (const CodeOption& option : layout.codeOptions().options()) {
      codes.push_back(option.code);
    }
    return codes;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
};

TEST_F(CodeOptionsTest, WithoutStorepointTheListIsEmptyAndTheRevisionStays) {
  CodeOptions& options = layout.codeOptions();
  options.setOptions({CodeOptions::newOption(generate_uuid(), 0)});
  EXPECT_EQ(options.revision(), 1);
  // The option names a code that no storepoint knows, so it is not listed, yet setting it has
  // raised the revision to 1. Reading the empty list must not raise it again.
  EXPECT_TRUE(options.options().empty());
  EXPECT_TRUE(options.getShownOptions().empty());
  EXPECT_EQ(options.revision(), 1);
}

TEST_F(CodeOptionsTest, NewCodesGetHiddenOptionsInPaletteOrder) {
  const boost::uuids::uuid phase = addCode("Phase");
  const boost::uuids::uuid area = addCode("Area");
  const boost::uuids::uuid trade = addCode("Trade");
  layout.setStorepoint(&storepoint);
  CodeOptions& options = layout.codeOptions();
  // Three codes were added, and the revision rises by one for each.
  EXPECT_EQ(options.revision(), 3);
  const std::vector<CodeOption>& list = options.options();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(optionCodes(), (std::vector<boost::uuids::uuid>{phase, area, trade}));
  EXPECT_EQ(list[0].color, (Color{0.188f, 0.247f, 0.624f, 1.0f}));
  EXPECT_EQ(list[0].font_color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // The font colour belongs to the palette entry: the dark first colour has white text, the light
  // third one has black.
  EXPECT_EQ(list[2].color, (Color{1.0f, 0.718f, 0.302f, 1.0f}));
  EXPECT_EQ(list[2].font_color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(list[1].font, Font("Segoe UI", 10, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false));
  for (const CodeOption& option : list) {
    EXPECT_FALSE(option.shown);
  }
  EXPECT_TRUE(options.getShownOptions().empty());
  // Reading again changes nothing.
  EXPECT_EQ(options.revision(), 3);
  EXPECT_EQ(layout.revision(), 3 + 3);
}

TEST_F(CodeOptionsTest, DeletedCodesLoseTheirOptionsOthersKeepTheirColours) {
  const boost::uuids::uuid phase = addCode("Phase");
  const boost::uuids::uuid area = addCode("Area");
  const boost::uuids::uuid trade = addCode("Trade");
  layout.setStorepoint(&storepoint);
  CodeOptions& options = layout.codeOptions();
  // Has to be a copy. options() returns a reference, and the removal below changes the list behind
  // it.
  const std::vector<CodeOption> before = options.options();
  ASSERT_TRUE(storepoint.removeActivityCode(phase));
  const std::vector<CodeOption>& after = options.options();
  // Area and Trade move up to positions 0 and 1 but keep the colours they got at 1 and 2.
  EXPECT_EQ(after, (std::vector<CodeOption>{before[1], before[2]}));
  EXPECT_EQ(optionCodes(), (std::vector<boost::uuids::uuid>{area, trade}));
  EXPECT_EQ(options.revision(), 4);
}

TEST_F(CodeOptionsTest, TheTwentiethOptionReusesTheFirstColours) {
  // Nineteen codes use each palette entry once, at positions 0 to 18. The twentieth, at position
  // 19, starts again at entry 0.
  for (int i = 0; i < 19; ++i) {
    addCode("Code " + std::to_string(i));
  }
  layout.setStorepoint(&storepoint);
  CodeOptions& options = layout.codeOptions();
  ASSERT_EQ(options.options().size(), 19u);
  addCode("Code 19");
  const std::vector<CodeOption>& list = options.options();
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list[19].color, list[0].color);
  EXPECT_EQ(list[19].font_color, list[0].font_color);
  EXPECT_EQ(list[18].color, (Color{0.925f, 0.251f, 0.478f, 1.0f}));
}

TEST_F(CodeOptionsTest, OptionsFollowTheLibraryOrderKeepingTheirSettings) {
  const boost::uuids::uuid phase = addCode("Phase");
  const boost::uuids::uuid area = addCode("Area");
  const boost::uuids::uuid trade = addCode("Trade");
  layout.setStorepoint(&storepoint);
  CodeOptions& options = layout.codeOptions();
  std::vector<CodeOption> list = options.options();
  // Marks Trade as shown, a setting that differs from the default and can be followed through the
  // reordering.
  list[2].shown = true;
  options.setOptions(list);
  EXPECT_EQ(options.revision(), 4);

  const std::vector<boost::uuids::uuid> reordered{trade, phase, area};
  ASSERT_TRUE(storepoint.reorderActivityCodes(reordered));
  EXPECT_EQ(optionCodes(), reordered);
  EXPECT_EQ(options.revision(), 5);
  const std::vector<CodeOption> shown = options.getShownOptions();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].code, trade);
  // Trade now stands first but keeps the third palette colour, so colours are not dealt out again
  // by position.
  EXPECT_EQ(shown[0].color, (Color{1.0f, 0.718f, 0.302f, 1.0f}));
}

TEST_F(CodeOptionsTest, SetOptionsInAnotherOrderComesBackInLibraryOrder) {
  const boost::uuids::uuid phase = addCode("Phase");
  const boost::uuids::uuid area = addCode("Area");
  layout.setStorepoint(&storepoint);
  CodeOptions& options = layout.codeOptions();
  const std::int32_t start = options.revision();
  options.setOptions({CodeOptions::newOption(area, 0), CodeOptions::newOption(phase, 1)});
  EXPECT_EQ(optionCodes(), (std::vector<boost::uuids::uuid>{phase, area}));
  // One step for setOptions and one for putting the list back into the order of the codes.
  EXPECT_EQ(options.revision(), start + 2);
}

TEST_F(CodeOptionsTest, DuplicateOptionsOfOneCodeKeepTheFirst) {
  const boost::uuids::uuid phase = addCode("Phase");
  layout.setStorepoint(&storepoint);
  // Uses another palette index and shown flag than the second option, so the result tells which of
  // the two was kept.
  CodeOption shown = CodeOptions::newOption(phase, 5);
  shown.shown = true;
  layout.codeOptions().setOptions({shown, CodeOptions::newOption(phase, 0)});
  ASSERT_EQ(layout.codeOptions().options().size(), 1u);
  EXPECT_EQ(layout.codeOptions().options()[0], shown);
}

TEST_F(CodeOptionsTest, ClonedLayoutOptionsFollowTheClone) {
  addCode("Phase");
  layout.setStorepoint(&storepoint);
  std::unique_ptr<Layout> copy = layout.clone("Copy");
  auto& gantt = static_cast<GanttLayout&>(*copy);
  EXPECT_EQ(gantt.revision(), layout.revision());
  Storepoint other("Other", BaseUnit::Days, nullptr);
  // The other storepoint has no codes, so the clone's list becomes empty, while the layout it was
  // cloned from keeps its own option.
  gantt.setStorepoint(&other);
  EXPECT_TRUE(gantt.codeOptions().options().empty());
  EXPECT_EQ(layout.codeOptions().options().size(), 1u);
}

} // namespace
} // namespace tvx
