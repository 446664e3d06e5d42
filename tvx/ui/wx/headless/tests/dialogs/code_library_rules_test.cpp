/*
 * Checks the naming of new codes and values and the list from which the bar colour code is chosen.
 * New names take the lowest free number, and the choice list puts a "None" entry ahead of the
 * codes, so a code at position i sits at index i + 1.
 */
#include "tvx/ui/wx/dialogs/code_library_rules.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(CodeLibraryRules, NewNamesFillGaps) {
  std::vector<ActivityCode> codes;
  EXPECT_EQ(new_code_name(codes), "New Code 1");
  codes.emplace_back("New Code 1", generate_uuid());
  codes.emplace_back("New Code 3", generate_uuid());
  // With 1 and 3 taken the answer is 2: the gap is filled instead of counting on to 4.
  EXPECT_EQ(new_code_name(codes), "New Code 2");
  ActivityCode code("Phase", generate_uuid());
  EXPECT_EQ(new_value_name(code), "New Value 1");
  code.addValue(ActivityCodeValue("New Value 1", generate_uuid()));
  EXPECT_EQ(new_value_name(code), "New Value 2");
}

// The choice goes by position: a code named "None" and names differing in
// case only still select their own codes.
TEST(CodeLibraryRules, BarColorChoiceByPosition) {
  std::vector<ActivityCode> codes;
  codes.emplace_back("None", generate_uuid());
  codes.emplace_back("phase", generate_uuid());
  codes.emplace_back("Phase", generate_uuid());
  // The first "None" is the empty choice and the second is the code of that name, which is why
  // only the index can tell them apart.
  EXPECT_EQ(bar_color_choice_entries(codes), (std::vector<std::string>{"None", "None", "phase", "Phase"}));
  const struct {
    std::optional<boost::uuids::uuid> code;
    // An id that belongs to no code falls back to 0, the same as having no code.
    int index;
  } cases[] = {{std::nullopt, 0}, {codes[0].uuid(), 1}, {codes[2].uuid(), 3}, {generate_uuid(), 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(bar_color_choice_index(codes, c.code), c.index);
  }
  EXPECT_EQ(bar_color_code_at(codes, 0), std::nullopt);
  EXPECT_EQ(bar_color_code_at(codes, 1), codes[0].uuid());
  EXPECT_EQ(bar_color_code_at(codes, 3), codes[2].uuid());
  // Three codes give the indices 0 to 3, so 4 lies just past the end. It and -1, the usual value
  // for no selection, both yield no code.
  EXPECT_EQ(bar_color_code_at(codes, 4), std::nullopt);
  EXPECT_EQ(bar_color_code_at(codes, -1), std::nullopt);
}

} // namespace
} // namespace tvx::ui::wx
