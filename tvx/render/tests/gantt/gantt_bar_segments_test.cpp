/*
 * Checks the bar segments, line heights and link ends of activity rows in a Gantt model, and the
 * relationship lines drawn between them. A test sets bars on the layout, builds the model from a
 * tree of groups and then reads the rows. Some rows are worked out during the build and others
 * when their segments are first read, so the order of build, pending check and read matters.
 * Expressions that fail with a warning serve as counters of how often a bar or filter was
 * evaluated.
 */
#include "gantt/gantt_model_fixture.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

using tvx::testing::at;
using Heights = std::vector<int>;

Heights heights_of(const GanttActivityRow& row) { return Heights(row.lineHeights.begin(), row.lineHeights.end()); }

// Going through the segments counts as reading them, so a pending row is worked out here. The
// names are copied because a segment only views the name of its bar, and the tests replace the
// bars later.
std::vector<std::string> bar_names(const GanttActivityRow& row) {
  std::vector<std::string> names;
  for (const GanttBarSegment& segment : row.segments) names.emplace_back(segment.barName);
  return names;
}

class GanttBarSegmentsTest : public GanttModelFixture {
protected:
  // A project filter passing the activities whose ID is the given one.
  const Filter* idFilter(const std::string& id) {
    auto filter = std::make_unique<Filter>("only " + id);
    // std::get throws if the compile result holds no expression, so a malformed ID text ends the
    // test instead of giving a filter without criteria.
    filter->setCriteria(std::make_unique<ExpressionCriteria>(
        std::get<ActivityExpression>(compile_activity_expression("[Id] = \"" + id + "\""))));
    filters.push_back(std::move(filter));
    // The pointer stays valid when the vector grows, because growing moves the owning pointers and
    // not the filters.
    return filters.back().get();
  }

  // The activity must have a row in the model built last. Looking it up does not work out its
  // bars.
  const GanttActivityRow& rowOf(const Activity* activity) {
    const GanttActivityRow* row = model.findActivityRow(*activity);
    EXPECT_NE(row, nullptr);
    return *row;
  }

  // Owns the filters, to which bars hold plain pointers. They have to live as long as rows may be
  // read, since a pending row asks its filters only then.
  std::vector<std::unique_ptr<Filter>> filters;
};

TEST_F(GanttBarSegmentsTest, SegmentsCarryTheTimesNamesAndIdsOfTheirBars) {
  const Activity* a = add("A1", 3, 2);
  // The finish of the second bar reads a text field, so the bar keeps its start and has no finish
  // time.
  layout.timescaling().setBars({expression_bar("Plan", "[Current Start]", "[Current Finish]"),
                                expression_bar("Half", "[Current Start]", "[Description]")});
  build(flat_root({a}));
  const GanttActivityRow& row = rowOf(a);
  ASSERT_EQ(row.segments.size(), 2u);
  const GanttBarSegment& plan = row.segments[0];
  EXPECT_EQ(plan.barName, "Plan");
  // Compares addresses and not characters: the segment must point into the name stored in the
  // layout.
  EXPECT_EQ(plan.barName.data(), layout.timescaling().bars()[0].name.data()) << "a view of the bar's name";
  // The activity starts at day 3 counted from 1 January 2024, which gives 4 January.
  EXPECT_EQ(plan.startTime, at(2024, 1, 4));
  ASSERT_TRUE(plan.finishTime);
  // Activity and bar name together give the id, from which the handle ids of both ends are
  // derived.
  const std::uint64_t id = diagram_activity_id(a->getUuid(), "Plan");
  EXPECT_EQ(plan.startHandleId, start_handle_id(id));
  EXPECT_EQ(plan.finishHandleId, finish_handle_id(id));
  const GanttBarSegment& half = row.segments[1];
  EXPECT_EQ(half.startTime, at(2024, 1, 4));
  EXPECT_FALSE(half.finishTime) << "a text is no time";
  EXPECT_EQ(heights_of(row), (Heights{10}));
}

TEST_F(GanttBarSegmentsTest, BarsThatDoNotApplyGiveNoSegmentAndNoLineHeight) {
  Storepoint* other = addComparedStorepoint("Other");
  const Activity* a = add("A1");
  struct Case {
    const char* name;
    Bar bar;
  };
  std::vector<Case> cases;
  cases.push_back({"hidden", expression_bar("B", "[Current Start]", "")});
  cases.back().bar.visible = 0;
  cases.push_back({"nil storepoint", expression_bar("B", "[Current Start]", "")});
  cases.back().bar.storepoint_filter = boost::uuids::uuid{};
  cases.push_back({"storepoint not in the project", expression_bar("B", "[Current Start]", "")});
  cases.back().bar.storepoint_filter = generate_uuid();
  cases.push_back({"no counterpart", expression_bar("B", "[Current Start]", "")});
  // The storepoint is among the compared ones but has no copy of A1, unlike the case before, where
  // the storepoint itself is unknown.
  cases.back().bar.storepoint_filter = other->getUuid();
  cases.push_back({"filter rejects", expression_bar("B", "[Current Start]", "")});
  cases.back().bar.filter = idFilter("A2");
  cases.push_back({"no times", expression_bar("B", "[Description]", "[Id]")});
  cases.push_back({"no points", expression_bar("B", "", "")});
  for (Case& c : cases) {
    c.bar.row = 3;
    layout.timescaling().setBars({expression_bar("Base", "[Current Start]", "", 1, 6), c.bar});
    build(flat_root({a}));
    EXPECT_EQ(bar_names(rowOf(a)), std::vector<std::string>{"Base"}) << c.name;
    EXPECT_EQ(heights_of(rowOf(a)), (Heights{6})) << c.name;
  }
}

TEST_F(GanttBarSegmentsTest, ComparisonBarsDrawTheCounterpartUnderTheActivitysIds) {
  Storepoint* other = addComparedStorepoint("Other");
  const Activity* a = add("A1", 0, 2);
  // The copy shares the UUID, which ties it to A1, but starts at day 10 instead of day 0. The
  // dates therefore tell which of the two was drawn.
  addIn(*other, "A1", a->getUuid(), 10, 3);
  Bar compared = expression_bar("Plan (Other)", "[Current Start]", "[Current Finish]");
  compared.storepoint_filter = other->getUuid();
  compared.filter = idFilter("A1");
  layout.timescaling().setBars({compared});
  build(flat_root({a}));
  const GanttActivityRow& row = rowOf(a);
  ASSERT_EQ(row.segments.size(), 1u);
  EXPECT_EQ(row.segments[0].startTime, at(2024, 1, 11));
  // The handles are derived from the UUID and the name of the comparison bar, so they differ from
  // those of a bar named otherwise.
  EXPECT_EQ(row.segments[0].startHandleId, start_handle_id(diagram_activity_id(a->getUuid(), "Plan (Other)")));
}

TEST_F(GanttBarSegmentsTest, LineHeightsCarryOverTheActivitiesOfOneNode) {
  const Activity* a = add("A1");
  const Activity* b = add("A2");
  const Activity* c = add("A3");
  Bar low = expression_bar("Low", "[Current Start]", "", 2, 10);
  Bar high = expression_bar("High", "[Current Start]", "", 2, 14);
  Bar first = expression_bar("First", "[Current Start]", "", 1, 6);
  low.filter = idFilter("A1");
  high.filter = low.filter;
  first.filter = idFilter("A2");
  Bar stray = expression_bar("Stray", "[Current Start]", "", 0, 50);
  Bar deep = expression_bar("Deep", "[Current Start]", "", 1 << 30, 50);
  layout.timescaling().setBars({low, high, first, stray, deep});
  build(root({text_group("X", {}, {a, b}), text_group("Y", {}, {c})}));
  EXPECT_EQ(heights_of(rowOf(a)), (Heights{0, 14}));
  EXPECT_EQ(heights_of(rowOf(b)), (Heights{6, 14})) << "carried from the earlier activity";
  EXPECT_EQ(heights_of(rowOf(c)), (Heights{})) << "another node starts afresh";
  EXPECT_EQ(bar_names(rowOf(c)), (std::vector<std::string>{"Stray", "Deep"})) << "out-of-range lines still draw";
  EXPECT_DOUBLE_EQ(rowOf(a).bottom - rowOf(a).top, 20.0) << "the comparison lines are taller";
  layout.custom_row_size = 5;
  build(root({text_group("X", {}, {a, b}), text_group("Y", {}, {c})}));
  // The custom size acts as a minimum for the sum of the line heights: 0 + 14 = 14 for A1, 6 + 14
  // = 20 for A2, and 5 for A3, which has no lines.
  EXPECT_DOUBLE_EQ(rowOf(a).bottom - rowOf(a).top, 14.0);
  EXPECT_DOUBLE_EQ(rowOf(b).bottom - rowOf(b).top, 20.0);
  EXPECT_DOUBLE_EQ(rowOf(c).bottom - rowOf(c).top, 5.0);
}

TEST_F(GanttBarSegmentsTest, LinksAttachAtTheFirstRelatableDrawnEnd) {
  const Activity* a = add("A1");
  struct Case {
    const char* name;
    Relatable relatable;
    EndpointStyle endpoint;
    BarStyle style;
    bool withFinish;
    bool linked;
  };
  // An end has to be relatable and also drawn, by a symbol or by a body. A body needs both times,
  // so a finish taken from the description leaves the start without one.
  const Case cases[] = {
      {"to only, no symbol, no body", Relatable::ToOnly, EndpointStyle::None, BarStyle::None, true, false},
      {"to only, no symbol, a body", Relatable::ToOnly, EndpointStyle::None, BarStyle::Bar, true, true},
      {"a body without the other end", Relatable::Yes, EndpointStyle::None, BarStyle::Bar, false, false},
      {"a symbol alone", Relatable::Yes, EndpointStyle::Diamond, BarStyle::None, false, true},
      {"not relatable", Relatable::No, EndpointStyle::Diamond, BarStyle::Bar, true, false},
  };
  for (const Case& c : cases) {
    Bar bar = expression_bar("B", "[Current Start]", c.withFinish ? "[Current Finish]" : "[Description]");
    bar.style = c.style;
    bar.start->relatable = c.relatable;
    bar.start->endpoint_style = c.endpoint;
    // With its finish never relatable, the first bar leaves the finish link to Later in every
    // case, so only the start varies.
    if (bar.finish) bar.finish->relatable = Relatable::No;
    Bar later = expression_bar("Later", "[Current Start]", "[Current Finish]");
    later.start->relatable = Relatable::Yes;
    later.finish->relatable = Relatable::Yes;
    layout.timescaling().setBars({bar, later});
    build(flat_root({a}));
    const GanttActivityRow& row = rowOf(a);
    // The link values are indexes into the segments: 0 is the tested bar and 1 is Later, which
    // takes over when the first bar offers no start.
    EXPECT_EQ(row.segments.linkStart(), c.linked ? 0 : 1) << c.name;
    EXPECT_EQ(row.segments.linkFinish(), 1) << c.name;
  }
  layout.timescaling().setBars({expression_bar("Plain", "[Current Start]", "[Current Finish]")});
  build(flat_root({a}));
  // Without a relatable end there is no index at all, which differs from index 0.
  EXPECT_FALSE(rowOf(a).segments.linkStart());
  EXPECT_FALSE(rowOf(a).segments.linkFinish());
}

TEST_F(GanttBarSegmentsTest, BarExtentSpansEveryEnd) {
  const Activity* a = add("A1", 5, 2);
  const Activity* b = add("A2", 0, 1);
  layout.timescaling().setBars({expression_bar("Start", "[Current Start]", "")});
  build(flat_root({a}));
  // A bar with a start only gives the same time twice.
  EXPECT_EQ(gantt_bar_extent(*a, model), std::make_pair(at(2024, 1, 6), at(2024, 1, 6)));
  EXPECT_FALSE(gantt_bar_extent(*b, model)) << "no row";
  layout.timescaling().setBars({expression_bar("Start", "[Current Start]", ""),
                                expression_bar("Reversed", "[Current Finish]", "[Current Start]")});
  build(flat_root({a}));
  const auto extent = gantt_bar_extent(*a, model);
  ASSERT_TRUE(extent);
  // The reversed bar starts at the activity's finish, after 7 January, and ends at its start on 6
  // January. The first value of the pair is the later one here.
  EXPECT_GT(extent->first, at(2024, 1, 7));
  EXPECT_EQ(extent->second, at(2024, 1, 6));
  layout.timescaling().setBars({});
  build(flat_root({a}));
  // Here the row exists but has no segments, unlike the check on A2, which had no row.
  EXPECT_FALSE(gantt_bar_extent(*a, model)) << "no segment";
}

TEST_F(GanttBarSegmentsTest, BarsSharingFiltersAndPointsKeepTheirOwnOutcomes) {
  const Activity* a = add("A1", 3, 2);
  const Activity* b = add("A2", 5, 1);
  auto all = std::make_unique<Filter>("all");
  // An AllOf without members passes every activity, while the AnyOf below passes none.
  all->setCriteria(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  auto anyOfNothing = std::make_unique<Filter>("any of nothing");
  anyOfNothing->setCriteria(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf));
  Bar one = expression_bar("One", "[Current Start]", "");
  Bar two = expression_bar("Two", "[Current Start]", "[Current Finish]");
  one.filter = idFilter("A1");
  two.filter = one.filter;
  Bar every = expression_bar("Every", "[Current Finish]", "");
  every.filter = all.get();
  Bar none = expression_bar("None", "[Current Start]", "");
  none.filter = anyOfNothing.get();
  // Division by zero leaves the only point of Bad without a time, so it gives no segment. Worse
  // still has its finish and is drawn without a start.
  Bar bad = expression_bar("Bad", "1 / (1 - 1)", "");
  Bar worse = expression_bar("Worse", "1 / (1 - 1)", "[Current Finish]");
  layout.timescaling().setBars({one, two, every, none, bad, worse});
  ::tvx::testing::LogCapture log;
  build(flat_root({a, b}));
  EXPECT_EQ(bar_names(rowOf(a)), (std::vector<std::string>{"One", "Two", "Every", "Worse"}));
  EXPECT_EQ(bar_names(rowOf(b)), (std::vector<std::string>{"Every", "Worse"}));
  EXPECT_EQ(rowOf(a).segments[1].startTime, at(2024, 1, 4));
  // Two ends with the finish expression that Every starts with, so both must come to the same time
  // although the bars have different filters.
  EXPECT_EQ(rowOf(a).segments[1].finishTime, rowOf(a).segments[2].startTime);
  EXPECT_EQ(rowOf(b).segments[0].startTime, rowOf(b).segments[1].finishTime);
  EXPECT_FALSE(rowOf(b).segments[1].startTime);
  // Two bars fail for each of two activities, which makes four warnings even though the failing
  // expressions are the same text.
  const std::vector<std::string> warnings(4, "Error evaluating expression: Division by zero");
  EXPECT_EQ(log.texts(LogLevel::warning), warnings) << "every bar reports its failure";
}

TEST_F(GanttBarSegmentsTest, RowsWhoseBarsLeaveTheLineHeightsAreWorkedOutWhenRead) {
  const Activity* a = add("A1", 0, 2);
  const Activity* b = add("A2", 3, 1);
  const Activity* c = add("A3", 5, 2);
  const Activity* d = add("A4", 8, 3);
  Bar plan = expression_bar("Plan", "[Current Start]", "[Current Finish]", 1, 10);
  plan.start->relatable = Relatable::Yes;
  plan.finish->relatable = Relatable::Yes;
  plan.style = BarStyle::Bar;
  Bar marked = expression_bar("Marked", "[Current Finish]", "", 2, 12);
  marked.filter = idFilter("A3");
  Bar lower = expression_bar("Lower", "[Current Start]", "", 2, 4);
  lower.filter = idFilter("A4");
  Bar bad = expression_bar("Bad", "1 / (1 - 1)", "");
  layout.timescaling().setBars({plan, marked, lower, bad});
  struct Case {
    const Activity* activity;
    bool deferred; // no bar of it can raise the node's line heights
    std::vector<std::string> names;
    Heights heights;
  };
  const Case cases[] = {
      {a, false, {"Plan"}, {10}},
      {b, true, {"Plan"}, {10}},
      {c, false, {"Plan", "Marked"}, {10, 12}},
      {d, true, {"Plan", "Lower"}, {10, 12}},
  };
  // Read in two orders: a row's bars do not depend on which rows were read.
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "read backwards" : "read forwards");
    ::tvx::testing::LogCapture log;
    build(root({text_group("X", {}, {a, b, c, d})}));
    EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u) << "the rows worked out at the build report at once";
    // These checks come before any segment is read, because reading would end the pending state.
    // They show that the heights are complete without the bars.
    for (const Case& k : cases) {
      EXPECT_EQ(rowOf(k.activity).segments.pending(), k.deferred) << k.activity->getId();
      EXPECT_EQ(heights_of(rowOf(k.activity)), k.heights) << k.activity->getId() << " known before the bars";
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // Backwards, i = 0 picks index 3, so the deferred A4 is read before the rows ahead of it.
      const Case& k = cases[backwards ? std::size(cases) - 1 - i : i];
      const GanttActivityRow& row = rowOf(k.activity);
      EXPECT_EQ(bar_names(row), k.names) << k.activity->getId();
      ASSERT_FALSE(row.segments.empty());
      EXPECT_EQ(row.segments[0].startTime, k.activity->currentStart()) << k.activity->getId();
      const std::uint64_t id = diagram_activity_id(k.activity->getUuid(), "Plan");
      EXPECT_EQ(row.segments[0].finishHandleId, finish_handle_id(id)) << k.activity->getId();
      EXPECT_EQ(row.segments.linkStart(), 0) << k.activity->getId();
      EXPECT_EQ(row.segments.linkFinish(), 0) << k.activity->getId();
      // Reading the names worked the row out, and it stays so.
      EXPECT_FALSE(row.segments.pending());
    }
    // Two warnings came with the build and two with the first reads of A2 and A4. The repeated
    // reads above must not add more.
    EXPECT_EQ(log.texts(LogLevel::warning).size(), 4u) << "every row reports its failure once";
  }
}

TEST_F(GanttBarSegmentsTest, FiltersOfBarsThatCannotRaiseTheLinesWaitUntilTheRowIsRead) {
  const Activity* a = add("A1", 0, 2);
  const Activity* b = add("A2", 3, 1);
  const Activity* c = add("A3", 5, 2);
  Bar plan = expression_bar("Plan", "[Current Start]", "[Current Finish]", 1, 10);
  // Fails for every activity, with a warning each time it is asked.
  Bar failing = expression_bar("Failing", "[Current Start]", "", 1, 10);
  // Asking the filter is what fails here, and not a time of the bar, so each warning stands for
  // one question to the filter.
  auto filter = std::make_unique<Filter>("failing");
  filter->setCriteria(std::make_unique<ExpressionCriteria>(
      std::get<ActivityExpression>(compile_activity_expression("1 / (1 - 1) = 1"))));
  failing.filter = filter.get();
  // The bar got its plain pointer before the move. The filter itself stays where it is, only its
  // owner changes.
  filters.push_back(std::move(filter));
  Bar taller = expression_bar("Taller", "[Current Finish]", "", 2, 12);
  taller.filter = idFilter("A3");
  layout.timescaling().setBars({plan, failing, taller});
  ::tvx::testing::LogCapture log;
  build(root({text_group("X", {}, {a, b, c})}));
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u)
      << "only the rows worked out at the build ask the filter there: the first, whose lines start empty, "
         "and the one the taller bar raises";
  EXPECT_FALSE(rowOf(a).segments.pending());
  EXPECT_TRUE(rowOf(b).segments.pending());
  EXPECT_FALSE(rowOf(c).segments.pending()) << "the taller bar's filter is asked and passes";
  EXPECT_EQ(heights_of(rowOf(c)), (Heights{10, 12}));
  EXPECT_EQ(bar_names(rowOf(b)), (std::vector<std::string>{"Plan"}));
  EXPECT_EQ(bar_names(rowOf(c)), (std::vector<std::string>{"Plan", "Taller"}));
  // Reading A2 brought the third warning. A3 was worked out at the build, so reading its names
  // asks nothing again.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 3u) << "every row asks it once its bars are read";
}

// A line's ends in a line: relationship, both ends (date, handle, y, bar
// height), the side left by, the flags.
std::string line_end(const GanttRelationshipLine& line) {
  std::ostringstream text;
  text << line.relationship.predecessor()->getId() << '>' << line.relationship.successor()->getId() << ' '
       << static_cast<int>(line.relationship.type()) << " from " << line.from.date << ' ' << line.from.handleId << ' '
       << line.from.y << ' ' << line.from.height << " to " << line.to.date << ' ' << line.to.handleId << ' '
       << line.to.y << ' ' << line.to.height << " side " << line.fromSide << (line.driving ? " driving" : "")
       << (line.criticalCandidate ? " critical" : "");
  return text.str();
}

// Keeps the order of the lines, so comparing two results also compares the order in which they
// were joined.
std::vector<std::string> line_ends(const GanttRelationshipLines& lines) {
  std::vector<std::string> texts;
  for (const GanttRelationshipLine& line : lines.lines()) texts.push_back(line_end(line));
  return texts;
}

// The ends of the lines a frame over [top, bottom] visits, in its order.
std::vector<std::string> crossing_ends(const GanttRelationshipLines& lines, double top, double bottom) {
  std::vector<std::string> texts;
  lines.forEachCrossing(top, bottom, [&](const GanttRelationshipLine& line) { texts.push_back(line_end(line)); });
  return texts;
}

TEST_F(GanttBarSegmentsTest, LineEndsAtRowsLeftToBeWorkedOutAreThoseOfTheirWholeBars) {
  std::vector<const Activity*> activities;
  for (int i = 0; i < 8; ++i) activities.push_back(add("A" + std::to_string(i), i * 3, 1 + i % 3));
  const auto relate = [&](std::size_t from, std::size_t to, RelationshipType type) {
    // The fixture hands out activities as const, while a relationship takes them as changeable.
    Relationship relationship(const_cast<Activity*>(activities[from]), const_cast<Activity*>(activities[to]), type,
                              tvx::testing::days(0), from % 2 == 0);
    storepoint->createRelationship(relationship, false);
  };
  // Every type, down and up the chart, between rows far apart and near.
  relate(0, 7, tvx::testing::FS);
  relate(7, 1, tvx::testing::SS);
  relate(2, 6, tvx::testing::FF);
  relate(6, 3, RelationshipType::StartToFinish);
  relate(4, 5, tvx::testing::FS);
  relate(5, 2, tvx::testing::FF);
  // Takes the bar by value, so one plan can serve several cases with different ends. The body
  // style makes both ends count as drawn without a symbol.
  const auto relatable = [](Bar bar, bool start, bool finish) {
    if (bar.start) bar.start->relatable = start ? Relatable::Yes : Relatable::No;
    if (bar.finish) bar.finish->relatable = finish ? Relatable::Yes : Relatable::No;
    bar.style = BarStyle::Bar;
    return bar;
  };
  const auto filtered = [](Bar bar, const Filter* filter) {
    bar.filter = filter;
    return bar;
  };
  const Filter* onlyA2 = idFilter("A2");
  const Filter* onlyA5 = idFilter("A5");
  Bar symbol = expression_bar("Symbol", "[Current Start]", "");
  symbol.start->relatable = Relatable::Yes;
  symbol.start->endpoint_style = EndpointStyle::Diamond;
  const Bar plan = expression_bar("Plan", "[Current Start]", "[Current Finish]");
  const Bar early = expression_bar("Reversed", "[Current Finish]", "[Current Start]");
  // In its case a bar of the same name with height 10 stands before this one and passes for A2
  // only. Line ends are still expected at 10 in every row, because the first bar of the name
  // decides and not the bar that was drawn.
  Bar tallPlan = relatable(expression_bar("Plan", "[Current Start]", "[Current Finish]", 1, 14), true, true);
  // The rows whose bars are still to be worked out after the frame, where
  // the case tells: a line whose predecessor offers no end reads nothing of
  // its successor's row.
  const struct {
    const char* name;
    std::vector<Bar> bars;
    // A line needs both of the ends its type asks for. In the symbol case every row offers a
    // finish but only A5 a start, so A2 to A6, A4 to A5 and A5 to A2 remain: 3 of 6.
    std::size_t lines;
    double height; // of every line end: the first bar of the end's bar name
    // Left empty where the count is not checked. Without linkable ends it is 2: the six other rows
    // are each a predecessor and are read for that, while A1 and A3 are successors only.
    std::optional<std::size_t> pendingAfterFrame;
  } cases[] = {
      {"one bar linked at both ends", {relatable(plan, true, true)}, 6, 10, 0},
      {"the ends on different bars", {relatable(plan, false, true), relatable(early, true, true)}, 6, 10, {}},
      {"a filtered bar ahead of the linked one",
       {relatable(filtered(early, onlyA2), true, false), relatable(plan, true, true)},
       6,
       10,
       {}},
      {"a start symbol only, for one row", {filtered(symbol, onlyA5), relatable(plan, false, true)}, 3, 10, {}},
      {"no bar end lines attach to", {plan, early}, 0, 0, 2},
      {"bars without times first",
       {expression_bar("Text", "[Description]", ""), relatable(plan, true, true)},
       6,
       10,
       {}},
      {"a taller bar of the name of one before it", {filtered(plan, onlyA2), tallPlan}, 6, 10, {}},
  };
  // Asks only for the pending state, so counting does not work out a row and can be repeated
  // between the steps.
  const auto pendingRows = [&] {
    std::size_t pending = 0;
    for (const Activity* activity : activities) pending += rowOf(activity).segments.pending() ? 1 : 0;
    return pending;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    layout.timescaling().setBars(c.bars);
    build(root({text_group("X", {}, activities)}));
    ASSERT_EQ(pendingRows(), activities.size() - 1) << "only the first row's bars are worked out at the build";
    // A frame over the middle rows joins lines from rows far above and
    // below it, whose bars it works out all together before the joins.
    const double middleTop = rowOf(activities[3]).top;
    const double middleBottom = rowOf(activities[4]).bottom;
    GanttRelationshipLines frame;
    // Built while most rows are pending, so the lines have to find their ends without the bars
    // having been read by the test.
    frame.build(model, layout);
    const std::vector<std::string> band = crossing_ends(frame, middleTop, middleBottom);
    if (c.pendingAfterFrame) {
      EXPECT_EQ(pendingRows(), *c.pendingAfterFrame) << "the rows no line reaches from a bar end";
    }
    frame.forEachCrossing(middleTop, middleBottom, [&](const GanttRelationshipLine& line) {
      EXPECT_EQ(line.from.height, c.height);
      EXPECT_EQ(line.to.height, c.height);
    });
    // A second set over the same model, now partly worked out by the frame, joins all lines and
    // not only those crossing the middle.
    GanttRelationshipLines far;
    far.build(model, layout);
    const std::vector<std::string> joined = line_ends(far);
    EXPECT_EQ(joined.size(), c.lines);
    // The size is not used. Asking for it works the row out, so that the next set is built from
    // complete rows only.
    for (const Activity* activity : activities) rowOf(activity).segments.size();
    ASSERT_EQ(pendingRows(), 0u);
    GanttRelationshipLines whole;
    whole.build(model, layout);
    // The set joined from rows left pending must equal the one built from complete rows, in
    // content and order.
    EXPECT_EQ(joined, line_ends(whole));
    EXPECT_EQ(band, crossing_ends(whole, middleTop, middleBottom));
    // Guards the comparison above against passing on two empty lists: a case with lines must have
    // some crossing the middle rows, such as the one from A2 to A6.
    EXPECT_EQ(band.empty(), c.lines == 0);
  }
}

} // namespace
} // namespace tvx::render::testing
