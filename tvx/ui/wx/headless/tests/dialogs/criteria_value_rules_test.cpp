/*
 * Checks the rules for the right-hand side of a filter criterion: which control suits a kind of
 * field, which comparisons it offers, and how a control's contents become a value and back. Kinds
 * are plain integers, and the tests tie each to a control, a comparison list and, for some, a
 * closed set of choices. rhs_load turns a value into control contents and rhs_read turns contents
 * into a value or an RhsError. Both take the closed set from closed_set_entries, so a selection
 * index means something only together with that list.
 */
#include "tvx/ui/wx/dialogs/criteria_value_rules.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/indirect_data.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tvx::ui::wx {
namespace {

TEST(CriteriaValueRules, AffinityPerKind) {
  using A = RhsControlAffinity;
  // The position in the table is the kind, so inserting or reordering an entry shifts the
  // expectation for every kind after it.
  const A expected[27] = {A::Expression, A::Spin,      A::RealSpin,  A::Text,      A::Text,      A::Date,
                          A::Date,       A::Spin,      A::Spin,      A::Spin,      A::RealSpin,  A::RealSpin,
                          A::ClosedSet,  A::ClosedSet, A::ClosedSet, A::ClosedSet, A::Text,      A::ClosedSet,
                          A::ClosedSet,  A::ClosedSet, A::ClosedSet, A::Text,      A::Text,      A::Text,
                          A::Text,       A::Text,      A::Text};
  for (int kind = 0; kind < 27; ++kind) {
    EXPECT_EQ(activity_data_tag_affinity(kind), expected[kind]) << kind;
  }
  // The capture starts after the loop, so it counts just the two calls below. A kind outside 0 to
  // 26 falls back to Text and logs one error.
  testing::LogCapture log;
  EXPECT_EQ(activity_data_tag_affinity(27), A::Text);
  EXPECT_EQ(activity_data_tag_affinity(-1), A::Text);
  EXPECT_EQ(log.texts(LogLevel::error).size(), 2u);
}

TEST(CriteriaValueRules, ComparisonsPerKind) {
  struct Case {
    int kind;
    std::size_t count;
  };
  for (const Case& entry : {Case{0, 6}, Case{3, 13}, Case{1, 10}, Case{2, 10}, Case{5, 10}, Case{7, 10}, Case{8, 10},
                            Case{10, 10}, Case{11, 10}, Case{6, 4}, Case{12, 2}, Case{23, 6}, Case{24, 6},
                            Case{26, 6}, Case{4, 4}, Case{13, 4}, Case{20, 4}, Case{22, 4}}) {
    EXPECT_EQ(comparisons_for_kind(entry.kind).size(), entry.count) << entry.kind;
  }
  // Comparing whole vectors fixes the order as well as the names, so reordering the comparisons
  // breaks these checks.
  EXPECT_EQ(comparisons_for_kind(12), (std::vector<std::string_view>{"Does Not Equal", "Equals"}));
  EXPECT_EQ(comparisons_for_kind(6),
            (std::vector<std::string_view>{"Intersects", "Does Not Intersect", "Blank", "Not Blank"}));
  EXPECT_EQ(comparisons_for_kind(0),
            (std::vector<std::string_view>{"Does Not Equal", "Equals", "True", "False", "Blank", "Not Blank"}));
  const auto text = comparisons_for_kind(3);
  EXPECT_EQ(text[8], "Contains");
  EXPECT_EQ(text[10], "Contains Exactly");
}

TEST(CriteriaValueRules, FieldListOrder) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  ActivityCode phase("Phase", generate_uuid());
  storepoint->addActivityCode(phase);
  const auto fields = criteria_field_list(storepoint);
  // The 84 built-in fields come first, followed by one entry for the activity code added above.
  ASSERT_EQ(fields.size(), 85u);
  EXPECT_EQ(fields[0].name, "Activity Type");
  EXPECT_EQ(fields[1].name, "Actual Duration");
  EXPECT_EQ(fields[83].name, "Uuid");
  EXPECT_EQ(fields[84].name, "Activity Code: Phase");
  // The tag carries the code's uuid, while the name is built from its title.
  EXPECT_EQ(fields[84].tag, ActivityDataTag(CodeAssignmentTag{phase.uuid()}));
  std::vector<std::string> names;
  // Only the built-in fields are sorted. "Activity Code: Phase" would sort before "Activity Type"
  // but stands at the end, so including index 84 would fail the check.
  for (std::size_t i = 0; i < 84; ++i) {
    names.push_back(fields[i].name);
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const std::set<std::string> offered(names.begin(), names.end());
  for (const char* absent : {"Current Next", "Actual Next", "Completed Next", "Early Next", "Late Next"}) {
    EXPECT_FALSE(offered.contains(absent)) << absent;
  }
  for (const char* present : {"Early Path Next", "Late Path Next", "Id", "In Progress"}) {
    EXPECT_TRUE(offered.contains(present)) << present;
  }
  EXPECT_EQ(criteria_field_label(fields[84].tag, storepoint), "Activity Code: Phase");
  // A uuid that matches no activity code of the storepoint yields no label at all.
  EXPECT_FALSE(criteria_field_label(ActivityDataTag(CodeAssignmentTag{generate_uuid()}), storepoint));
}

// The alternative is chosen by position, so the value lands in the literal alternative and no
// implicit conversion can pick another one.
CriteriaValue literal_of(IndirectData value) { return CriteriaValue(std::in_place_index<0>, std::move(value)); }

// One reading of a control. The variant in expected selects the check: IndirectData is the literal
// that must come back, a text is the exact error message, and an empty text means that an
// expression must be accepted.
struct RhsReadCase {
  const char* name;
  int kind;
  RhsControlAffinity shown;
  RhsContents contents;
  std::variant<IndirectData, std::string> expected;
};

TEST(CriteriaValueRules, ReadsEachControlAndKind) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  const RhsReadContext context{&project, storepoint, nullptr};
  const ActivityDataTag description(ActivityDataTarget::Description);
  // Starts from default contents and lets the caller set the fields that matter, so a case shows
  // just what it depends on. The parameter is generic because each lambda passed in has its own
  // type.
  const auto contents = [](auto set) {
    RhsContents value;
    set(value);
    return value;
  };
  const boost::posix_time::ptime noon(boost::gregorian::date(2024, 3, 4), boost::posix_time::hours(12));
  // The outcome depends on both the kind and the control shown, so some cases pair a kind with a
  // control that cannot supply it and expect an error. Numbers are scaled on reading: 12.5 percent
  // becomes 0.125, and a currency amount of 12.34 becomes 12340. A span of 5 without a unit counts
  // as days, while 16 with Hours set stays in hours. Kind 12 has eight choices, so selection 0 is
  // the first and 8 is just past the end.
  const RhsReadCase cases[] = {
      {"string", 3, RhsControlAffinity::Text, contents([](RhsContents& c) { c.text = " a b "; }),
       IndirectData(std::string(" a b "))},
      {"uuid not parsing", 4, RhsControlAffinity::Text, contents([](RhsContents& c) { c.text = "xyz"; }),
       IndirectData(boost::uuids::uuid{})},
      {"deep predecessors", 22, RhsControlAffinity::Text, {}, std::string("Internal error. Unhandled RHS type for text control.")},
      {"integer", 1, RhsControlAffinity::Spin, contents([](RhsContents& c) { c.integer = -4; }), IndirectData(std::int32_t{-4})},
      {"span in days", 7, RhsControlAffinity::Spin, contents([](RhsContents& c) { c.integer = 5; }),
       IndirectData(BaseSpan{5, BaseUnit::Days})},
      {"span in its loaded unit", 7, RhsControlAffinity::Spin,
       contents([](RhsContents& c) { c.integer = 16; c.spanUnit = BaseUnit::Hours; }), IndirectData(BaseSpan{16, BaseUnit::Hours})},
      {"spin of a string", 3, RhsControlAffinity::Spin, {}, std::string("Internal error. Unhandled RHS type for spin control.")},
      {"percent", 10, RhsControlAffinity::RealSpin, contents([](RhsContents& c) { c.real = 12.5; }), IndirectData(percent_t{0.125})},
      {"currency", 11, RhsControlAffinity::RealSpin, contents([](RhsContents& c) { c.real = 12.34; }), IndirectData(currency_t{12340})},
      {"real", 2, RhsControlAffinity::RealSpin, contents([](RhsContents& c) { c.real = 2.5; }), IndirectData(2.5)},
      {"date", 5, RhsControlAffinity::Date, contents([&noon](RhsContents& c) { c.date = noon; }), IndirectData(noon)},
      {"period bound", 6, RhsControlAffinity::Date, contents([&noon](RhsContents& c) { c.date = noon; }), IndirectData(noon)},
      {"date of a number", 1, RhsControlAffinity::Date, {}, std::string("Internal error. Unhandled RHS type for date control.")},
      {"constraint none selected", 12, RhsControlAffinity::ClosedSet, {}, std::string("No constraint type selected")},
      {"constraint first", 12, RhsControlAffinity::ClosedSet, contents([](RhsContents& c) { c.selection = 0; }),
       IndirectData(ConstraintType{})},
      {"constraint outside", 12, RhsControlAffinity::ClosedSet, contents([](RhsContents& c) { c.selection = 8; }),
       std::string("Internal error: No constraint type selected")},
      {"choice of a string", 3, RhsControlAffinity::ClosedSet, {}, std::string("Internal error. Unhandled RHS type for choice control.")},
      {"arithmetic expression accepted", 2, RhsControlAffinity::Expression,
       contents([](RhsContents& c) { c.expression = "1 + 1"; }), std::string()},
  };
  for (const RhsReadCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    std::vector<ClosedSetEntry> closedSet;
    // Only the constraint cases need choices. The others pass an empty list, which "choice of a
    // string" must answer with an error as well.
    if (entry.kind == 12) {
      closedSet = *closed_set_entries(12, description, &project, storepoint);
    }
    const RhsReadResult read = rhs_read(entry.kind, description, entry.shown, entry.contents, closedSet, context);
    if (const auto* value = std::get_if<IndirectData>(&entry.expected)) {
      // The streamed part is evaluated only if the assertion fails. That matters here, because
      // std::get<RhsError> throws when the result holds a value.
      ASSERT_TRUE(std::holds_alternative<CriteriaValue>(read)) << std::get<RhsError>(read).message;
      EXPECT_EQ(std::get<CriteriaValue>(read), literal_of(*value));
    } else if (std::get<std::string>(entry.expected).empty()) {
      ASSERT_TRUE(std::holds_alternative<CriteriaValue>(read));
      EXPECT_TRUE(std::holds_alternative<ActivityExpression>(std::get<CriteriaValue>(read)));
    } else {
      ASSERT_TRUE(std::holds_alternative<RhsError>(read));
      EXPECT_EQ(std::get<RhsError>(read).message, std::get<std::string>(entry.expected));
      // The error also names the control that was shown, so a caller can tell which one the
      // message belongs to.
      EXPECT_EQ(std::get<RhsError>(read).control, entry.shown);
    }
  }
  RhsContents bad;
  bad.expression = "(((";
  // Only the presence of a message is checked, which leaves its wording free to change.
  const RhsReadResult unparsable = rhs_read(0, description, RhsControlAffinity::Expression, bad, {}, context);
  ASSERT_TRUE(std::holds_alternative<RhsError>(unparsable));
  EXPECT_FALSE(std::get<RhsError>(unparsable).message.empty());
}

// Tells apart two results that look alike: no value means the kind has no closed set, while an
// empty list means it has one with nothing to offer.
TEST(CriteriaValueRules, ClosedSets) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  const ActivityDataTag none(ActivityDataTarget::Description);
  EXPECT_EQ(closed_set_entries(12, none, &project, storepoint)->size(), 8u);
  EXPECT_EQ(closed_set_entries(12, none, &project, storepoint)->front().label, "None");
  EXPECT_EQ(closed_set_entries(13, none, &project, storepoint)->back().label, "Hammock");
  EXPECT_EQ(closed_set_entries(15, none, &project, storepoint)->size(), 3u);
  EXPECT_EQ(closed_set_entries(17, none, &project, storepoint)->front().label, "Current");
  const auto accounts = closed_set_entries(19, none, &project, storepoint);
  ASSERT_FALSE(accounts->empty());
  EXPECT_EQ(accounts->front().label, storepoint->costAccounts().name()) << "the root account is offered first";
  // Kind 14 has the ClosedSet affinity in the table of the first test and still gets no list, so
  // the affinity alone does not guarantee entries.
  EXPECT_FALSE(closed_set_entries(14, none, &project, storepoint)) << "resource types have no closed set";
  EXPECT_FALSE(closed_set_entries(3, none, &project, storepoint));
  testing::LogCapture log;
  // This kind returns a list, but an empty one, and logs a single error.
  EXPECT_TRUE(closed_set_entries(20, none, &project, storepoint)->empty());
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

// Sends each value through rhs_load and then rhs_read and expects the same value back, so opening
// a criterion and accepting it unchanged does not alter it.
TEST(CriteriaValueRules, LoadsWhatItReads) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  const RhsReadContext context{&project, storepoint, nullptr};
  const ActivityDataTag tag(ActivityDataTarget::Description);
  struct Case {
    int kind;
    IndirectData value;
    // The one control that fits the loaded value, or nothing for kinds whose value is picked from
    // a closed set.
    std::optional<RhsControlAffinity> only;
  };
  // The storepoint reference carries "old name" although the storepoint is called "Current". It
  // must still compare equal after the round trip, so a stale name does not count as a change.
  const Case cases[] = {
      {1, IndirectData(std::int32_t{3}), RhsControlAffinity::Spin},
      {7, IndirectData(BaseSpan{16, BaseUnit::Hours}), RhsControlAffinity::Spin},
      {10, IndirectData(percent_t{0.125}), RhsControlAffinity::RealSpin},
      {11, IndirectData(currency_t{12340}), RhsControlAffinity::RealSpin},
      {3, IndirectData(std::string("x")), RhsControlAffinity::Text},
      {12, IndirectData(ConstraintType::MustStartOn), std::nullopt},
      {13, IndirectData(ActivityType::Hammock), std::nullopt},
      {15, IndirectData(ResourceAssignmentAccrueAt::End), std::nullopt},
      {17, IndirectData(StorepointRef{storepoint->getUuid(), "old name"}), std::nullopt},
      {19, IndirectData(CostAccountRef{storepoint->costAccounts().uuid(), ""}), std::nullopt},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.kind);
    // Kinds without a closed set return no value, which becomes an empty list here so that both
    // calls below can take it.
    const std::vector<ClosedSetEntry> closedSet =
        closed_set_entries(entry.kind, tag, &project, storepoint).value_or(std::vector<ClosedSetEntry>{});
    const RhsLoad load = rhs_load(literal_of(entry.value), 0, closedSet);
    EXPECT_TRUE(load.loaded);
    EXPECT_FALSE(load.expression);
    EXPECT_EQ(load.only, entry.only);
    // No single control is named for closed set kinds, so the read uses the ClosedSet control for
    // them.
    const RhsControlAffinity shown = load.only.value_or(RhsControlAffinity::ClosedSet);
    const RhsReadResult read = rhs_read(entry.kind, tag, shown, load.contents, closedSet, context);
    ASSERT_TRUE(std::holds_alternative<CriteriaValue>(read)) << std::get<RhsError>(read).message;
    EXPECT_EQ(std::get<CriteriaValue>(read), literal_of(entry.value)) << "an unchanged edit keeps the value";
  }
  auto compiled = compile_activity_expression("[Total Float] * 2");
  // std::get throws if the text did not compile, which fails the test before anything is loaded.
  const RhsLoad expression = rhs_load(CriteriaValue(std::get<ActivityExpression>(compiled)), 0, {});
  EXPECT_TRUE(expression.expression);
  EXPECT_EQ(expression.only, RhsControlAffinity::Expression);
  // The expression comes back as the text it was compiled from, so the user can go on editing it.
  EXPECT_EQ(expression.contents.expression, "[Total Float] * 2");
}

} // namespace
} // namespace tvx::ui::wx
