/*
 * Checks the rules for picking a resource from a list: the sort order for a chosen column, the
 * text shown for a maximum, and the reading of a typed allocation.
 */
#include "tvx/ui/wx/dialogs/resource_assignment_pick_rules.hpp"

#include "tvx/core/resource/resource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx::ui::wx {
namespace {

std::shared_ptr<Resource> pick_resource(const char* name, ResourceType type, double maximum) {
  return std::make_shared<Resource>(name, type, "units", maximum, BaseUnit::Days, 1, currency_t{0}, currency_t{0});
}

TEST(ResourceAssignmentPickRules, SortsByNameTypeAndMaximum) {
  const std::vector<std::shared_ptr<Resource>> library = {
      pick_resource("B", ResourceType::Labor, 5), pick_resource("A", ResourceType::Material, 5),
      pick_resource("C", ResourceType::Labor, 1), pick_resource("a", ResourceType::NonLabor, 1)};
  // Columns 0, 1 and 2 sort by name, type and maximum, and an unknown column such as 7 falls back
  // to the name. Names compare by character code, so "a" follows "C". Equal keys are ordered by
  // name: A and B both have a maximum of 5 and come out as "AB", although B stands first in the
  // library.
  const std::pair<int, std::string> orders[] = {{0, "ABCa"}, {1, "BCaA"}, {2, "CaAB"}, {7, "ABCa"}};
  for (const auto& [column, expected] : orders) {
    std::string names;
    for (const auto& resource : resource_pick_order(library, column)) {
      names += resource->name();
    }
    EXPECT_EQ(names, expected) << column;
  }
}

TEST(ResourceAssignmentPickRules, MaximumAndAllocationTexts) {
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Infinite, undefined or hugely
  // large maxima show as 0.
  const std::pair<double, const char*> maxima[] = {
      {2.5, "3 units"}, {2.4, "2 units"}, {-2.5, "-3 units"}, {0.0, "0 units"},
      {std::numeric_limits<double>::infinity(), "0 units"}, {1e300, "0 units"}, {std::nan(""), "0 units"},
  };
  for (const auto& [maximum, text] : maxima) {
    EXPECT_EQ(resource_pick_maximum_text(*pick_resource("R", ResourceType::Labor, maximum)), text) << maximum;
  }
  EXPECT_EQ(resource_pick_allocation("4.5"), 4.5);
  EXPECT_EQ(resource_pick_allocation("0.000000"), 0.0);
  EXPECT_EQ(resource_pick_allocation("1e3"), 1000.0);
  // The whole text must be a number, so a leading blank, a decimal comma or an unfinished exponent
  // is refused.
  for (const char* bad : {"", "-", "4.5e", "4,5", " 4", "x"}) {
    EXPECT_FALSE(resource_pick_allocation(bad)) << bad;
  }
}

} // namespace
} // namespace tvx::ui::wx
