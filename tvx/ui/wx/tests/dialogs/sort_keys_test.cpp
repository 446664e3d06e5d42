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

} // namespace
} // namespace tvx::ui::wx
