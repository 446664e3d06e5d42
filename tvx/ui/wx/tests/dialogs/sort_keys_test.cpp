#include "tvx/ui/wx/dialogs/sort_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The widest field label is the one measuring every label gives, though
// only labels that could still be wider are measured. Letters are 7 units
// wide here, "W" 12, and any glyph at most 12.
TEST(WidestFieldLabel, MeasuresOnlyLabelsThatCouldBeWider) {
  struct Case {
    const char* name;
    std::vector<std::string> labels;
    int widest;
    std::size_t measured;
  };
  const Case cases[] = {
      {"no fields", {}, 0, 0},
      {"one field", {"Cost"}, 28, 1},
      {"the longest is the widest: nothing shorter could beat it", {"Area", "A long label", "Zone", "Cost"}, 84, 1},
      {"a shorter label of wide letters beats a longer one", {"Area code", "WWWWWWW", "Zone"}, 84, 2},
      {"labels of one text are measured once", {"Area code", "Zone code", "Area code", "Zone code"}, 63, 2},
      {"a character outside ASCII counts twice in the bound", {"\u00c9t\u00e9 cost", "Estimate"}, 56, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SortField> fields;
    for (const std::string& label : c.labels) {
      fields.push_back({ActivityDataTag{ActivityDataTarget::Description}, label});
    }
    std::size_t measured = 0;
    const auto measure = [&](std::string_view text) {
      ++measured;
      int width = 0;
      for (const char letter : text) {
        width += letter == 'W' ? 12 : ((static_cast<unsigned char>(letter) & 0xC0) == 0x80 ? 0 : 7);
      }
      return width;
    };
    EXPECT_EQ(widest_field_label(fields, 12, measure), c.widest);
    EXPECT_EQ(measured, c.measured);
  }
}

} // namespace
} // namespace tvx::ui::wx
