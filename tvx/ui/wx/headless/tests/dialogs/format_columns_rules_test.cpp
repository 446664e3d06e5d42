/*
 * Checks the rules by which a columns dialog captions, sizes and describes columns, picks a
 * default variance, filters its list by words, keeps row heights and colours the preview border.
 * Every test walks a table of inputs and expected results through plain functions. Only the
 * default variance needs a project, because it looks up the storepoints that the comparisons name.
 */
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
    // The label without its baseline prefix; only the Baseline rows set it. A break goes in front
    // of it when a prefix stands there.
    const char* plainLabel;
    const char* caption;
    int width;
  };
  // The widths come to 5.5 per counted character, with the fraction dropped and a floor of 75.
  // Without a break the whole label counts: "Twenty characters ok" has 20, so 110. After a break
  // the space it replaced counts too: "Variance Working Ordinal" has 24 characters but counts as
  // 25, and 137.5 becomes 137.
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
    // Spaces around the label do not reach the caption. For " Early Start Variance " the larger
    // count is 11, and 11 * 5.5 = 60.5 is raised to 75.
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
  // A label equal to the default needs no description, and a line break in it counts as a space.
  // Any other label on a plain column is explained by the default one. A variance column adds
  // where it is measured from, and drops the plain label from the text when its own label already
  // shows it: "Early Start" leaves "Variance from baseline storepoint". In the "Ascending
  // Descending" row both words are replaced by comparison phrases, and the last phrase is the
  // column's own.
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
  // The data dates, not the order of creation, decide which storepoint is the later one.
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
  // Variance columns outrank the comparisons: two PreviousStorepoint against one NextStorepoint
  // win, although newer before older would give BelowComparison on its own. Without variance
  // columns, neighbouring comparisons are weighed by data date. An unknown storepoint between two
  // others breaks the chain, so newer and older are not compared across it and AboveComparison
  // remains. In the tie BelowComparison wins although BaselineStorepoint is listed first.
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
    EXPECT_EQ(format_columns_default_variance_from(c.columns, c.comparisons, &project), c.expected);
  }
  // Without a project the comparisons are not looked up.
  EXPECT_EQ(format_columns_default_variance_from({}, {newerFirst, olderFirst}, nullptr), V::AboveComparison);
}

TEST(FormatColumnsRules, SearchKeepsLabelsWithEveryWord) {
  const std::vector<std::string> labels{"early start", "late start", "early finish", "start variance"};
  struct Case {
    const char* text;
    std::vector<std::size_t> positions;
  };
  // The text is split at white space, and each word must occur somewhere in the label, in any
  // order and also inside a word. "art" and "ear" are both in "early start", while "late start"
  // has no "ear". Without any word, all labels stay. The results are positions in the unfiltered
  // list, in its order.
  const Case cases[] = {
      {"", {0, 1, 2, 3}},
      {" \t\r\n", {0, 1, 2, 3}},
      {"start early", {0}},
      {"start", {0, 1, 3}},
      {"  art\tear ", {0}},
      {"ear", {0, 2}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_columns_matching(labels, c.text), c.positions);
  }
}

TEST(FormatColumnsRules, RowHeightsTheSpinCannotShowAreKept) {
  struct Case {
    std::int32_t stored;
    int shown;
    int spin;
    std::int32_t written;
  };
  // The spin shows the stored height held to 0 to 10000. A spin value equal to the shown one
  // counts as untouched and the stored height is written back: 20000 is shown as 10000, and 10000
  // in the spin writes 20000. Any other value is written as it is, so 9999 replaces 20000.
  const Case cases[] = {
      {20, 20, 20, 20}, {20, 20, 24, 24}, {20000, 10000, 10000, 20000}, {20000, 10000, 9999, 9999}, {-5, 0, 0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(format_columns_shown_row_height(c.stored), c.shown);
    EXPECT_EQ(format_columns_row_height_to_store(c.stored, c.spin), c.written);
  }
}

TEST(FormatColumnsRules, PreviewBorderFollowsTheHeaderBackground) {
  struct Case {
    Color background;
    float lightness;
  };
  // Lightness 1 → 0.8; 0.1 → 0.3; 0.5 → 0.4; grey keeps its hue.
  const Case cases[] = {
      {Color{1.0f, 1.0f, 1.0f, 0.5f}, 0.8f},
      {Color{0.1f, 0.1f, 0.1f, 1.0f}, 0.3f},
      {Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.4f},
  };
  // A light background gets a darker border and a dark one a lighter border, so the two stay
  // apart. The channels are compared with a tolerance for floating-point rounding. The first
  // background has alpha 0.5, yet its border is opaque.
  for (const Case& c : cases) {
    const Color border = format_columns_border_color(c.background);
    EXPECT_NEAR(border.red, c.lightness, 1e-3);
    EXPECT_NEAR(border.green, c.lightness, 1e-3);
    EXPECT_NEAR(border.blue, c.lightness, 1e-3);
    EXPECT_EQ(border.alpha, 1.0f);
  }
}

} // namespace
} // namespace tvx::ui::wx
