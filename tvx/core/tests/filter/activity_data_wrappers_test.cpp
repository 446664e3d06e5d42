/*
 * Wraps one sample of many kinds with to_activity_data and checks which alternative of
 * ActivityData it lands in.
 */
#include "tvx/core/filter/activity_data_wrappers.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// Checks a filled optional first, by index and by content, then an empty one, which must stay
// empty. The kind is passed as a number so that a reordered variant fails here even though
// std::get by type would still succeed.
template <class T>
void expectWrapped(const T& value, std::size_t kind) {
  const std::optional<ActivityData> wrapped = to_activity_data(std::optional<T>(value));
  // Stops here when nothing is held, since the next lines dereference the optional.
  ASSERT_TRUE(wrapped.has_value());
  EXPECT_EQ(wrapped->index(), kind);
  EXPECT_TRUE(std::get<T>(*wrapped) == value);
  EXPECT_FALSE(to_activity_data(std::optional<T>()).has_value());
}

TEST(ToActivityData, EachKindKeepsItsValue) {
  expectWrapped(true, 0);
  expectWrapped(std::int32_t{-3}, 1);
  expectWrapped(2.5, 2);
  expectWrapped(std::string("text"), 3);
  expectWrapped(boost::uuids::uuid{{1}}, 4);
  // A special date-time is still a present value.
  expectWrapped(ptime(boost::posix_time::not_a_date_time), 5);
  expectWrapped(make_date_period(ptime(boost::gregorian::date(2024, 3, 4)), ptime(boost::gregorian::date(2024, 3, 5))),
                6);
  expectWrapped(BaseSpan{2, BaseUnit::Weeks}, 7);
  expectWrapped(Ordinal{2, BaseUnit::Days}, 8);
  expectWrapped(WorkingOrdinal{2, BaseUnit::Days}, 9);
  expectWrapped(percent_t{0.5}, 10);
  expectWrapped(currency_t{1500}, 11);
  expectWrapped(ConstraintType::MustFinishOn, 12);
  expectWrapped(ActivityType::Hammock, 13);
  expectWrapped(ResourceType::Material, 14);
  expectWrapped(ResourceAssignmentAccrueAt::End, 15);
  // A list holding a null pointer is still a present value, as are the empty lists below.
  expectWrapped(std::vector<const Activity*>{nullptr}, 22);
  expectWrapped(std::vector<Predecessor>{Predecessor{}}, 23);
  expectWrapped(std::vector<Successor>{}, 24);
  expectWrapped(std::vector<std::shared_ptr<Resource>>{}, 26);
}

} // namespace
} // namespace tvx
