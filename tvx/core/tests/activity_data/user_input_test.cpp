#include "tvx/core/activity_data/user_input.hpp"

#include "activity_data_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(DurationFromUserInput, SpansInAnyUnitOrLeadingIntegersAsDays) {
  struct Case {
    std::string_view text;
    std::optional<BaseSpan> span;
  };
  const BaseUnit d = BaseUnit::Days;
  const Case cases[] = {
      {"5", BaseSpan{5, d}},
      {"1,000", BaseSpan{1000, d}},
      {"5 weeks", BaseSpan{5, BaseUnit::Weeks}},
      {"8 hours", BaseSpan{8, BaseUnit::Hours}},
      {"1 month", BaseSpan{1, BaseUnit::Months}},
      {"12 d", BaseSpan{12, d}},
      {"12abc", BaseSpan{12, d}},
      {"1.5 days", BaseSpan{1, d}},
      {"3 days", BaseSpan{3, d}},
      {"+3 days", BaseSpan{3, d}},
      {"-4", BaseSpan{-4, d}},
      {"+4", std::nullopt},
      {" 4", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"99999999999", std::nullopt},
      {std::string_view("1234567890123456789012345678901"), std::nullopt},
      {std::string_view("12345678901234567890123456789012"), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(duration_from_user_input(c.text), c.span) << c.text;
  }
}

} // namespace
} // namespace tvx

namespace tvx {
namespace {

using testing::march;

class UserInputInContextTest : public testing::ActivityDataFixture {};

// With an activity, a span in another unit than the storepoint's is
// converted by the working time of the activity's calendar.
TEST_F(UserInputInContextTest, DurationsTakeTheStorepointsUnitByWorkingTime) {
  struct Case {
    std::string_view text;
    BaseUnit storepointUnit;
    std::optional<BaseSpan> span;
  };
  const BaseUnit d = BaseUnit::Days;
  const BaseUnit h = BaseUnit::Hours;
  const Case cases[] = {
      {"1 week", d, BaseSpan{5, d}},
      {"2 weeks", d, BaseSpan{10, d}},
      {"-1 week", d, BaseSpan{-5, d}},
      {"3", d, BaseSpan{3, d}},
      {"0 weeks", d, BaseSpan{0, d}},
      // The calendars work whole days: a working day is 24 hours.
      {"1 day", h, BaseSpan{24, h}},
      {"2", h, BaseSpan{48, h}},
      {"1 week", h, BaseSpan{120, h}},
      {"8 hours", h, BaseSpan{8, h}},
      {"150 minutes", h, BaseSpan{2, h}},
      {"3 hours", BaseUnit::Minutes, BaseSpan{180, BaseUnit::Minutes}},
      // Part of a working day is no whole day, as 1.5 days is 1 day.
      {"36 hours", d, BaseSpan{1, d}},
      {"soon", h, std::nullopt},
  };
  for (const Case& c : cases) {
    storepoint->setBaseUnit(c.storepointUnit);
    EXPECT_EQ(duration_from_user_input(c.text, unstarted, &layout), c.span) << c.text;
  }
  // Without an activity the span stays as typed.
  EXPECT_EQ(duration_from_user_input("1 week", nullptr, &layout), (BaseSpan{1, BaseUnit::Weeks}));
}

TEST_F(UserInputInContextTest, DatesReadTheLayoutsFormatFirst) {
  EXPECT_EQ(date_from_user_input("03/05/24", unstarted, &layout), march(5));
  EXPECT_EQ(date_from_user_input("2024-03-05", unstarted, &layout), march(5));
  // Read without a layout only in year, month, day order.
  EXPECT_EQ(date_from_user_input("03/05/24", unstarted, nullptr), std::nullopt);
  DateFormat fullYear = layout.dateFormat();
  ASSERT_TRUE(fullYear.setFullYear(true));
  ASSERT_TRUE(layout.setDateFormat(fullYear));
  // A day the format reads before 1700 is no value, and nothing else is tried.
  EXPECT_EQ(date_from_user_input("03/05/1650", unstarted, &layout), std::nullopt);
  EXPECT_EQ(date_from_user_input("1650-01-01", unstarted, &layout), std::nullopt);
  EXPECT_EQ(date_from_user_input("03/05/2024", unstarted, &layout), march(5));
}

// Expressions do not compile yet: texts that only an expression could read
// give no value, with or without an activity.
TEST_F(UserInputInContextTest, TextsLeftToExpressionsGiveNoValueForNow) {
  EXPECT_EQ(date_from_user_input("today() + 3", unstarted, &layout), std::nullopt);
  EXPECT_EQ(date_from_user_input("today() + 3", nullptr, &layout), std::nullopt);
  EXPECT_EQ(duration_from_user_input("duration * 2", unstarted, &layout), std::nullopt);
  EXPECT_EQ(duration_from_user_input("duration * 2", nullptr, &layout), std::nullopt);
}

TEST_F(UserInputInContextTest, NamesInTheStorepoint) {
  EXPECT_EQ(cost_account_from_user_input("Design", storepoint), design);
  EXPECT_EQ(cost_account_from_user_input("Design", nullptr), nullptr);
  // The root's own name finds the root although a descendant has it too.
  CostAccount& deep = design->addChild(CostAccount(storepoint->costAccounts().name()));
  EXPECT_EQ(cost_account_from_user_input(deep.name(), storepoint), &storepoint->costAccounts());
  EXPECT_EQ(resources_from_user_input(" alice , BOB ", storepoint),
            (std::vector<std::shared_ptr<Resource>>{alice, bob}));
  EXPECT_EQ(resources_from_user_input("alice,,bob", storepoint), std::nullopt);
  EXPECT_EQ(resources_from_user_input("", storepoint), std::vector<std::shared_ptr<Resource>>{});
  EXPECT_EQ(resources_from_user_input("  ", storepoint), std::vector<std::shared_ptr<Resource>>{});
  EXPECT_EQ(resources_from_user_input(" ,", storepoint), std::nullopt);
  EXPECT_EQ(resources_from_user_input("alice", nullptr), std::nullopt);
  const ActivityCode* code = storepoint->findActivityCode(phase);
  EXPECT_EQ(code_value_from_user_input("Test", storepoint, phase), code->values()[1]);
  EXPECT_EQ(code_value_from_user_input("test", storepoint, phase), std::nullopt);
}

TEST(IntegerFromUserInput, DecimalDigitsWithASignOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"42", 42},         {"-42", -42},          {"+42", 42},        {"+-42", std::nullopt},
      {" 42", std::nullopt}, {"42 ", std::nullopt}, {"4.2", std::nullopt}, {"", std::nullopt},
      {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(integer_from_user_input(c.text), c.value) << c.text;
  }
}

} // namespace
} // namespace tvx
