/*
 * Reads single properties of a storepoint by tag, through a getter that wraps each one as activity
 * data. The finish is the one property with a fallback, and storepoint_data_get needs a storepoint
 * in the context.
 */
#include "tvx/core/activity_data/storepoint_data.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include <array>

namespace tvx {

namespace {

// Indexed by the tag's number, so the order must follow StorepointDataTag.
constexpr std::array<std::string_view, storepoint_data_tag_count> storepoint_tag_names{"UUID", "Name", "Start",
                                                                                       "Finish", "Data Date"};

bool is_valid(StorepointDataTag tag) {
  const auto number = static_cast<std::int32_t>(tag);
  return number >= 0 && number < storepoint_data_tag_count;
}

} // namespace

std::string_view storepoint_data_tag_name(StorepointDataTag tag) {
  return is_valid(tag) ? storepoint_tag_names[static_cast<std::size_t>(tag)] : std::string_view{};
}

DateTime storepoint_finish(const Storepoint& storepoint) {
  const DateTime finish = storepoint.getFinishDate();
  // A finish date set on the storepoint wins; only not-a-date-time falls back to the project
  // finish, so an infinite date would be returned as it is.
  if (!finish.is_not_a_date_time()) {
    return finish;
  }
  return storepoint.projectFinish();
}

StorepointDataGetter data_get_fn(StorepointDataTag tag) {
  switch (tag) {
  case StorepointDataTag::Uuid:
    return [](const Storepoint& storepoint) { return make_activity_data<ActivityDataKind::Uuid>(storepoint.getUuid()); };
  case StorepointDataTag::Name:
    return [](const Storepoint& storepoint) { return make_activity_data<ActivityDataKind::Text>(storepoint.getName()); };
  case StorepointDataTag::Start:
    return [](const Storepoint& storepoint) { return make_activity_data<ActivityDataKind::DateTime>(storepoint.getStartDate()); };
  case StorepointDataTag::Finish:
    return [](const Storepoint& storepoint) { return make_activity_data<ActivityDataKind::DateTime>(storepoint_finish(storepoint)); };
  case StorepointDataTag::DataDate:
    return [](const Storepoint& storepoint) { return make_activity_data<ActivityDataKind::DateTime>(storepoint.getDataDate()); };
  }
  // A tag without a case gives an empty getter, which storepoint_data_get tests before calling.
  return {};
}

std::optional<ActivityData> storepoint_data_get(StorepointDataTag tag, const DataContext& context) {
  const StorepointDataGetter getter = data_get_fn(tag);
  if (!getter || !context.storepoint) {
    return std::nullopt;
  }
  return getter(*context.storepoint);
}

} // namespace tvx
