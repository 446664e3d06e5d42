#include "tvx/ui/wx/dialogs/format_columns_rules.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx::ui::wx {
namespace {

TEST(FormatColumnsRules, NewColumnCaptionsAndWidths) {
  struct Case {
    const char* label;
    FormatColumnOrigin origin;
    const char* plainLabel;
    const char* caption;
    int width;
  };
  const Case cases[] = {
      // n = max(11, 17) = 17: 93.5 truncated.
      {"Early Start Calendar Ordinal", FormatColumnOrigin::Plain, "", "Early Start\nCalendar Ordinal", 93},
      {"Start", FormatColumnOrigin::Plain, "", "Start", 75},
      {"Twenty characters ok", FormatColumnOrigin::Plain, "", "Twenty characters ok", 110},
      // Only the first of the three texts breaks.
      {"Start Variance Working Ordinal", FormatColumnOrigin::Plain, "", "Start\nVariance Working Ordinal", 137},
      {"Finish Working Ordinal", FormatColumnOrigin::Variance, "", "Finish\nWorking Ordinal", 88},
      {" Early Start Variance ", FormatColumnOrigin::Variance, "", "Early Start\nVariance", 75},
      // Breaks at 8 (n = 29) and 20 (n = 20): the index counts from the
      // label's start, so 110 where the longest line would give 93.
      {"Baseline Early Start Calendar Ordinal", FormatColumnOrigin::Baseline, "Early Start Calendar Ordinal",
       "Baseline\nEarly Start\nCalendar Ordinal", 110},
      {"Baseline Start", FormatColumnOrigin::Baseline, "Start", "Baseline\nStart", 75},
      // No prefix before the plain label, no break; " Variance" is not
      // looked for.
      {"Start Variance", FormatColumnOrigin::Baseline, "Start", "Start Variance", 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const FormatColumnCaption caption = format_new_column_caption(c.label, c.origin, c.plainLabel);
    EXPECT_EQ(caption.label, c.caption);
    EXPECT_EQ(caption.width, c.width);
  }
}

TEST(FormatColumnsRules, ColumnDescriptions) {
  const ActivityDataTag start = ActivityDataTarget::EarlyStart;
  auto variance = [&](VarianceStorepoint from, const char* label) {
    return Column{Variance{start, from}, label, 80};
  };
  struct Case {
    Column column;
    const char* defaultLabel;
    const char* plainLabel;
    const char* description;
  };
  const Case cases[] = {
      {Column{start, "Early Start", 80}, "Early Start", "", ""},
      {Column{start, "Early\nStart", 80}, "Early Start", "", ""},
      {Column{start, "Begins", 80}, "Early Start", "", "Early Start"},
      {variance(VarianceStorepoint::BaselineStorepoint, "Early Start"), "Early Start Variance", "Early Start",
       "Variance from baseline storepoint"},
      {variance(VarianceStorepoint::PreviousStorepoint, "Start Var"), "Early Start Variance", "Early Start",
       "Early Start Variance from previous storepoint"},
      {variance(VarianceStorepoint::AboveComparison, "x"), "Variance Ascending Descending", "Early Start",
       "Variance from above comparison from below comparison from above comparison"},
      {variance(VarianceStorepoint::NextStorepoint, "x"), "Start Variance", "Start",
       "Start Variance from next storepoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column.label);
    EXPECT_EQ(format_column_description(c.column, c.defaultLabel, c.plainLabel), c.description);
  }
}

TEST(FormatColumnsRules, DefaultVarianceFrom) {
  Project project;
  Storepoint* older = project.createStorepoint("Older", false);
  Storepoint* newer = project.createStorepoint("Newer", false);
  older->setDataDate(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
  newer->setDataDate(boost::posix_time::ptime(boost::gregorian::date(2024, 2, 1)));
  const ActivityDataTag start = ActivityDataTarget::EarlyStart;
  auto variance = [&](VarianceStorepoint from) { return Column{Variance{start, from}, "v", 80}; };
  const Column plain{start, "Start", 80};
  const Comparison olderFirst{older->getUuid(), {}, "a"};
  const Comparison newerFirst{newer->getUuid(), {}, "b"};
  const Comparison missing{boost::uuids::uuid{}, {}, "c"};

  using V = VarianceStorepoint;
  struct Case {
    const char* name;
    std::vector<Column> columns;
    std::vector<Comparison> comparisons;
    V expected;
  };
  const Case cases[] = {
      {"nothing", {plain}, {}, V::AboveComparison},
      {"one comparison", {}, {newerFirst}, V::AboveComparison},
      {"later to earlier", {}, {newerFirst, olderFirst}, V::BelowComparison},
      {"earlier to later", {}, {olderFirst, newerFirst}, V::AboveComparison},
      {"unknown storepoints count nothing", {}, {newerFirst, missing, olderFirst}, V::AboveComparison},
      {"most frequent variance", {variance(V::PreviousStorepoint), variance(V::PreviousStorepoint),
                                  variance(V::NextStorepoint)}, {newerFirst, olderFirst}, V::PreviousStorepoint},
      {"tie to the lowest", {variance(V::BaselineStorepoint), variance(V::BelowComparison)}, {}, V::BelowComparison},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_columns_default_variance_from(c.columns, c.comparisons, project), c.expected);
  }
}

} // namespace
} // namespace tvx::ui::wx
