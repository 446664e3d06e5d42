#include "tvx/ui/wx/dialogs/sort_keys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The widest label comes out as measuring every label would give it, with
// each label measured once and none after the limit is reached. Texts are
// 7 units a letter wide here.
TEST(WidestSortLabel, MeasuresEachLabelOnceAndStopsAtTheLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> labels;
    int limit;
    int widest;
    std::size_t measured; // texts measured, the first included
  };
  const Case cases[] = {
      {"no fields: the first text alone", {}, 300, 28, 1},
      {"fields sharing labels are measured once", {"Cost", "Area code", "Cost", "Area code", "Cost"}, 300, 63, 3},
      {"a label equal to the first text is not measured again", {"Data", "Zone"}, 300, 28, 2},
      {"none after one reaches the limit", {"Area", "A long label past it", "Zone", "Cost"}, 100, 100, 3},
      {"the limit caps the widest", {"Area", "A long label past it"}, 100, 100, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SortField> fields;
    for (const std::string& label : c.labels) {
      fields.push_back({ActivityDataTag{ActivityDataTarget::Description}, label});
    }
    std::map<std::string, int> measurements;
    std::size_t measured = 0;
    const int widest = widest_sort_label(fields, "Data", c.limit, [&](std::string_view text) {
      ++measured;
      ++measurements[std::string(text)];
      return static_cast<int>(text.size()) * 7;
    });
    EXPECT_EQ(widest, c.widest);
    EXPECT_EQ(measured, c.measured);
    for (const auto& [text, times] : measurements) {
      EXPECT_EQ(times, 1) << text;
    }
  }
}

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
