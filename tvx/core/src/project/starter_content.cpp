/*
 * Fills a storepoint with sample content: a two-level cost account tree, one ten-day activity
 * charged to the tree's root, four plain activity codes with three values each, and a color code
 * with one value per palette hue. The cost accounts go in before the activity that names their
 * root by uuid. Each object is built completely as a local and then moved into the storepoint.
 */
#include "tvx/core/project/starter_content.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <array>
#include <string>
#include <string_view>

namespace tvx {

namespace {

constexpr std::array<std::string_view, 4> plain_codes{"Project", "Phase", "Responsibility", "Area/Location"};

// In the order of the palette's hues.
constexpr std::array<std::string_view, material_hue_count> color_names{
    "Red",        "Pink",  "Purple", "Deep Purple", "Indigo", "Blue",        "Light Blue",
    "Cyan",       "Teal",  "Green",  "Light Green", "Lime",   "Yellow",      "Amber",
    "Orange",     "Deep Orange", "Brown", "Grey", "Blue Grey"};

} // namespace

void populate_new_storepoint(Storepoint& storepoint) {
  CostAccount root("Total Project");
  for (int i = 1; i <= 5; ++i) {
    root.addChild(CostAccount("Category " + std::to_string(i)));
  }
  // Read before the move below, after which root can no longer be asked for it.
  const boost::uuids::uuid root_uuid = root.uuid();
  storepoint.setCostAccounts(std::move(root));

  Activity activity("10", &storepoint);
  const DateTime start = storepoint.getStartDate();
  activity.setCurrentDates(make_date_period(start, add_span(start, BaseSpan{10, BaseUnit::Days})));
  activity.setCostAccount(root_uuid);
  {
    // The inner block ends the edit before the activity is moved into the storepoint.
    CalendarActivity edit(activity);
    edit.setCurrentStart(start, LockMode::LockDuration);
    edit.setOriginalDuration(BaseSpan{10, BaseUnit::Days}, LockMode::LockStart);
  }
  storepoint.createActivity(std::move(activity));

  for (const std::string_view name : plain_codes) {
    ActivityCode code{std::string(name), generate_uuid()};
    for (int i = 1; i <= 3; ++i) {
      code.addValue(ActivityCodeValue("Value " + std::to_string(i), generate_uuid()));
    }
    storepoint.addActivityCode(std::move(code));
  }
  ActivityCode colors{"Color", generate_uuid()};
  // The index doubles as the enumerator's value, so a name out of place would label the wrong
  // color.
  for (std::size_t hue = 0; hue < color_names.size(); ++hue) {
    const Color fill = material_color(static_cast<MaterialHue>(hue), MaterialShade::S500).fill;
    colors.addValue(ActivityCodeValue(std::string(color_names[hue]), generate_uuid(), fill));
  }
  storepoint.addActivityCode(std::move(colors));
}

} // namespace tvx
