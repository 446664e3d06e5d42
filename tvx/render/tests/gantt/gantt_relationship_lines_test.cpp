#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/frame_driver.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace tvx::render {
namespace {

using tvx::testing::at;
using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SS;

// Activities on rows 20 pixels high, one bar "Bar" (height 10) from the
// activity's start to its finish day; the time scale puts 1 March 2024 at
// x 0 with 10 pixels per day.
class GanttRelationshipLinesTest : public ::testing::Test {
protected:
  GanttRelationshipLinesTest() : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    Bar bar;
    bar.name = "Bar";
    bar.height = 10;
    layout.timescaling().setBars({bar});
    pack.platform = testing::make_fake_platform();
  }

  // An activity on the next row from day `first` to day `last` of March;
  // critical activities have no float.
  Activity* add(int first, int last, bool critical = false, bool ownLine = true) {
    Activity activity("A" + std::to_string(model.rows.size()), storepoint);
    const DatePeriod period = make_date_period(at(2024, 3, first), at(2024, 3, last + 1));
    activity.setCurrentDates(period);
    activity.setEarlyDates(period);
    activity.setTotalFloat(days(critical ? 0 : 5));
    Activity* created = storepoint->createActivity(std::move(activity));
    GanttActivityRow row;
    row.activity = created;
    const double top = ownLine ? nextTop : nextTop - 20;
    row.top = top;
    row.bottom = top + 20;
    row.ownLine = ownLine;
    const std::uint64_t id = diagram_activity_id(created->getUuid(), "Bar");
    row.segments.push_back(GanttBarSegment{layout.timescaling().bars()[0].name, start_handle_id(id),
                                           at(2024, 3, first), finish_handle_id(id), at(2024, 3, last + 1)});
    row.segments.setLinkStart(0);
    row.segments.setLinkFinish(0);
    model.activityRows[created] = model.rows.size();
    model.rows.emplace_back(std::move(row));
    if (ownLine) {
      nextTop += 20;
    }
    return created;
  }

  GanttActivityRow& row_of(const Activity* activity) {
    return std::get<GanttActivityRow>(model.rows[model.activityRows.at(activity)]);
  }

  void relate(Activity* predecessor, Activity* successor, RelationshipType type, bool driving) {
    ASSERT_EQ(storepoint->createRelationship(Relationship(predecessor, successor, type, days(0), driving), false), 4);
  }

  // The lines of a frame: "predecessor>successor pass (from.x, from.y)
  // (to.x, to.y)", in drawing order.
  std::vector<std::string> drawn(const Pane& pane) {
    lines.build(model, layout);
    return drawn_by(lines, pane);
  }
  std::vector<std::string> drawn_by(const GanttRelationshipLines& shown, const Pane& pane) {
    std::vector<std::string> texts;
    for (const RelationshipLineInView& entry : relationship_lines_in_view(shown, layout, scale, pane, pack)) {
      const Relationship& relationship = entry.line->relationship;
      texts.push_back(relationship.predecessor()->getId() + ">" + relationship.successor()->getId() + " " +
                      std::to_string(entry.pass) + (entry.line->retained ? " retained" : "") +
                      (entry.line->driving ? " driving" : "") + " (" + std::to_string(int(entry.from.x)) + ", " +
                      std::to_string(int(entry.from.y)) + ") (" + std::to_string(int(entry.to.x)) + ", " +
                      std::to_string(int(entry.to.y)) + ")");
    }
    return texts;
  }

  // The lines crossing [top, bottom]: "predecessor>successor #order", in
  // band order.
  static std::vector<std::string> crossing(const GanttRelationshipLines& shown, double top, double bottom) {
    std::vector<std::string> visited;
    shown.forEachCrossing(top, bottom, [&](const GanttRelationshipLine& line) {
      visited.push_back(line.relationship.predecessor()->getId() + ">" + line.relationship.successor()->getId() +
                        " #" + std::to_string(line.order));
    });
    return visited;
  }

  // Whether the lines updated are those built: the lines crossing views
  // down the chart's height, the frame of everything, and every line with
  // each row's numbered among its joined ones.
  void expect_same_lines(const GanttRelationshipLines& built, const GanttRelationshipLines& updated, double height) {
    for (double top = -10; top < height; top += 45) {
      EXPECT_EQ(crossing(built, top, top + 60), crossing(updated, top, top + 60)) << top;
    }
    EXPECT_EQ(drawn_by(built, everything), drawn_by(updated, everything));
    ASSERT_EQ(built.lines().size(), updated.lines().size());
    for (std::size_t i = 0; i < built.lines().size(); ++i) {
      EXPECT_EQ(built.lines()[i].relationship, updated.lines()[i].relationship) << i;
      EXPECT_EQ(built.lines()[i].order, updated.lines()[i].order) << i;
      EXPECT_EQ(built.lines()[i].predecessorRow, updated.lines()[i].predecessorRow) << i;
      EXPECT_EQ(built.lines()[i].top, updated.lines()[i].top) << i;
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GanttModel model;
  GanttRelationshipLines lines;
  RenderPack pack;
  double nextTop = 0;
  const TimeScale scale{at(2024, 3, 1), 10};
  const Pane everything{"gantt_diagram", {0, 0, 1000, 1000}, {0, 0}};
};

using Texts = std::vector<std::string>;

TEST_F(GanttRelationshipLinesTest, LinesGoNonDrivingThenDrivingThenCritical) {
  Activity* a = add(1, 3, true);
  Activity* b = add(4, 6, true);
  Activity* c = add(4, 8);
  Activity* d = add(10, 12, true);
  relate(c, d, FF, true);  // driving
  relate(b, d, FS, false); // non-driving between critical activities
  relate(a, b, FS, true);  // critical
  relate(a, c, FS, false); // non-driving
  EXPECT_EQ(drawn(everything), (Texts{"A0>A2 0 (30, 10) (30, 50)", "A1>A3 0 (60, 30) (90, 70)",
                                      "A2>A3 1 driving (80, 50) (120, 70)", "A0>A1 2 driving (30, 10) (30, 30)"}));
}

TEST_F(GanttRelationshipLinesTest, SettingsHideLines) {
  Activity* a = add(1, 3, true);
  Activity* b = add(4, 6, true);
  Activity* c = add(4, 8);
  relate(a, b, FS, true);
  relate(a, c, FS, false);
  layout.timescaling().show_nondriving_relationships = false;
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 2 driving (30, 10) (30, 30)"}));
  layout.timescaling().critical_relationships = false;
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 1 driving (30, 10) (30, 30)"}));
  layout.timescaling().show_relationships = false;
  EXPECT_EQ(drawn(everything), Texts{});
}

// The storepoint's retained logic leaves each row of its predecessor after
// the row's own links, in the storepoint's order: with one row for each
// activity, and with the predecessor on a second row too.
TEST_F(GanttRelationshipLinesTest, RetainedLogicLeavesEveryRowOfItsPredecessorAfterItsLinks) {
  struct Case {
    const char* name;
    bool secondRow;
    Texts lines;
  };
  const std::vector<Case> cases{
      {"one row each", false, {"A0>A1 #0", "A0>A2 #1", "A0>A3 #2", "A1>A3 #0", "A1>A2 #1"}},
      {"a second row", true,
       {"A0>A1 #0", "A0>A2 #1", "A0>A3 #2", "A1>A3 #0", "A1>A2 #1", "A0>A1 #0", "A0>A2 #1", "A0>A3 #2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model = GanttModel{};
    nextTop = 0;
    Activity* a = add(1, 3);
    Activity* b = add(4, 6);
    Activity* d = add(8, 10);
    Activity* e = add(8, 12);
    relate(a, b, FS, false);
    relate(b, e, FS, false);
    relate(b, d, FS, false);
    // B ran from 4 March to the end of 6 March: A's logic bridges it.
    b->setActualDates(make_date_period(at(2024, 3, 4), at(2024, 3, 7)));
    storepoint->markRetainedLogic(at(2024, 3, 20));
    ASSERT_EQ(storepoint->retainedLogicCount(), 2u);
    if (c.secondRow) {
      GanttActivityRow again = row_of(a);
      again.top = nextTop;
      again.bottom = nextTop + 20;
      model.activityRows[a] = model.rows.size();
      model.rows.emplace_back(std::move(again));
    }
    lines.build(model, layout);
    EXPECT_EQ(crossing(lines, 0, 1000), c.lines);
    for (Activity* activity : {a, b, d, e}) {
      storepoint->deleteActivity(*activity);
    }
  }
}

TEST_F(GanttRelationshipLinesTest, LinesWithoutBothEndsOrWithinOneLineAreLeftOut) {
  Activity* a = add(1, 3);
  Activity* b = add(4, 6);
  Activity* rolledUp = add(4, 6, false, false); // on b's line
  Activity* hidden = storepoint->createActivity(Activity("Hidden", storepoint));
  relate(a, hidden, FS, false);
  relate(b, rolledUp, FS, false);
  relate(a, b, SS, false);
  row_of(a).segments.setLinkStart(std::nullopt);
  EXPECT_EQ(drawn(everything), Texts{});
  row_of(a).segments.setLinkStart(0);
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 0 (0, 10) (30, 30)"}));
}

// A line joins the bar ends its type names, and leaves by the side away
// from the predecessor's other bar end (2 where the row offers none):
// each type with the predecessor offering both ends, its start alone or
// its finish alone, and the successor offering its start alone.
TEST_F(GanttRelationshipLinesTest, ALineJoinsTheEndsItsTypeNamesAndLeavesAwayFromTheOther) {
  struct Case {
    RelationshipType type;
    bool fromStart;
    bool fromFinish;
    bool toFinish;
    const char* expected; // "from.x to.x side height", or "none"
  };
  const RelationshipType SF = RelationshipType::StartToFinish;
  const Case cases[] = {
      {FS, true, true, true, "30 30 0 10"},   {FS, true, false, true, "none"},   {FS, false, true, true, "30 30 2 10"},
      {SS, true, true, true, "0 30 1 10"},    {SS, true, false, true, "0 30 2 10"}, {SS, false, true, true, "none"},
      {FF, true, true, true, "30 60 0 10"},   {FF, true, false, true, "none"},   {FF, false, true, true, "30 60 2 10"},
      {SF, true, true, true, "0 60 1 10"},    {SF, true, false, true, "0 60 2 10"}, {SF, false, true, true, "none"},
      {FS, true, true, false, "30 30 0 10"},  {FF, true, true, false, "none"},
  };
  std::vector<Activity*> predecessors;
  for (const Case& c : cases) {
    Activity* a = add(1, 3);
    Activity* b = add(4, 6);
    relate(a, b, c.type, false);
    row_of(a).segments.setLinkStart(c.fromStart ? std::optional<std::uint8_t>(0) : std::nullopt);
    row_of(a).segments.setLinkFinish(c.fromFinish ? std::optional<std::uint8_t>(0) : std::nullopt);
    row_of(b).segments.setLinkFinish(c.toFinish ? std::optional<std::uint8_t>(0) : std::nullopt);
    predecessors.push_back(a);
  }
  lines.build(model, layout);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string joined = "none";
    for (const GanttRelationshipLine& line : lines.lines()) {
      if (line.relationship.predecessor() == predecessors[i]) {
        joined = std::to_string(std::lround(scale.toX(line.from.date))) + " " +
                 std::to_string(std::lround(scale.toX(line.to.date))) + " " + std::to_string(int(line.fromSide)) +
                 " " + std::to_string(std::lround(line.from.height));
      }
    }
    EXPECT_EQ(joined, cases[i].expected) << i;
  }
}

TEST_F(GanttRelationshipLinesTest, LinesJoinedAsTheirBandsAreVisitedAreThoseOfAllLinesJoinedAtOnce) {
  std::vector<Activity*> activities;
  for (int i = 0; i < 30; ++i) {
    activities.push_back(add(1 + i % 10, 2 + i % 10, i % 3 == 0));
  }
  // Two chains, A0..A20 and A21..A29.
  for (std::size_t i = 0; i + 1 < activities.size(); ++i) {
    if (i != 20) {
      relate(activities[i], activities[i + 1], i % 4 == 0 ? SS : FS, i % 2 == 0);
    }
  }
  relate(activities.front(), activities.back(), FS, true); // crosses every band
  relate(activities[25], activities[2], RelationshipType::StartToFinish, false); // upwards, across most bands
  row_of(activities[13]).segments.setLinkFinish(std::nullopt); // its finish joins nothing
  const auto band = [](double top, double height) { return Pane{"gantt_diagram", {0, 0, 1000, height}, {0, top}}; };
  const struct {
    const char* name;
    std::vector<Pane> panes; // in the order they are shown
  } cases[] = {
      {"scrolled down", {band(0, 100), band(100, 100), band(200, 100), band(300, 100), band(400, 200)}},
      {"scrolled up", {band(500, 100), band(350, 150), band(170, 180), band(0, 170)}},
      {"a thin band in the middle first", {band(301, 2), everything}},
      {"beyond the last row", {band(700, 100), band(590, 20)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GanttRelationshipLines lazy;
    lazy.build(model, layout);
    GanttRelationshipLines eager;
    eager.build(model, layout);
    EXPECT_EQ(eager.lines().size(), 29u) << "the line leaving the finish of A13 has no end";
    for (const Pane& pane : c.panes) {
      EXPECT_EQ(drawn_by(lazy, pane), drawn_by(eager, pane)) << pane.scroll.y;
    }
    EXPECT_EQ(drawn_by(lazy, everything), drawn_by(eager, everything));
  }
}

TEST_F(GanttRelationshipLinesTest, OnlyLinesCrossingTheViewAreVisited) {
  std::vector<Activity*> activities;
  for (int i = 0; i < 20; ++i) {
    activities.push_back(add(1 + i, 2 + i));
  }
  for (std::size_t i = 0; i + 1 < activities.size(); ++i) {
    relate(activities[i], activities[i + 1], FS, false);
  }
  relate(activities.front(), activities.back(), FS, false); // spans every row
  lines.build(model, layout);
  ASSERT_EQ(lines.lines().size(), 20u);
  const struct {
    double top;
    double bottom;
    std::size_t count;
  } cases[] = {
      {0, 400, 20},
      {100, 139, 5}, // the lines from rows 3 to 6 and the long one
      {-50, -1, 0},
      {401, 500, 0},
      {400, 500, 2}, // the bottom edge of the last row
      {380, 390, 3},
      {0, 0, 2},     // the top edge of the first row
  };
  for (const auto& c : cases) {
    std::size_t count = 0;
    lines.forEachCrossing(c.top, c.bottom, [&](const GanttRelationshipLine& line) {
      EXPECT_LE(line.top, c.bottom);
      EXPECT_GE(line.bottom, c.top);
      ++count;
    });
    EXPECT_EQ(count, c.count) << c.top << ".." << c.bottom;
  }
}

// Lines into rows above their predecessors come out of row order: they are
// ordered by the top of their band, ties by predecessor row, and their ends
// carry the handles of the bar ends they join.
TEST_F(GanttRelationshipLinesTest, LinesAreOrderedByTopThenRowAndJoinTheBarEndHandles) {
  std::vector<Activity*> a;
  for (int i = 0; i < 6; ++i) {
    a.push_back(add(1 + i, 2 + i));
  }
  relate(a[1], a[2], FS, false);
  relate(a[2], a[3], FS, false);
  relate(a[3], a[0], FS, false);
  relate(a[4], a[1], FS, false);
  relate(a[4], a[0], FS, false);
  relate(a[5], a[2], FS, false);
  lines.build(model, layout);
  Texts order;
  for (const GanttRelationshipLine& line : lines.lines()) {
    order.push_back(line.relationship.predecessor()->getId() + ">" + line.relationship.successor()->getId() + " " +
                    std::to_string(int(line.top)));
    EXPECT_EQ(line.from.handleId, row_of(line.relationship.predecessor()).segments[0].finishHandleId);
    EXPECT_EQ(line.to.handleId, row_of(line.relationship.successor()).segments[0].startHandleId);
  }
  EXPECT_EQ(order, (Texts{"A3>A0 0", "A4>A0 0", "A1>A2 20", "A4>A1 20", "A2>A3 40", "A5>A2 40"}));
}

TEST_F(GanttRelationshipLinesTest, LinesOfRowsSharingALineComeByTopThenRowThenTheirOrder) {
  // A1 shares A0's line and A4 shares A3's: their rows have one top, and
  // lines leaving either, up or down, tie on it in the order of their rows.
  std::vector<Activity*> a;
  for (const bool ownLine : {true, false, true, true, false, true}) {
    a.push_back(add(1 + static_cast<int>(a.size()), 2 + static_cast<int>(a.size()), false, ownLine));
  }
  relate(a[0], a[2], FS, false);
  relate(a[1], a[3], FS, false);
  relate(a[1], a[5], FS, false);
  relate(a[3], a[0], FS, false);
  relate(a[4], a[0], FS, false);
  relate(a[4], a[2], FS, false);
  relate(a[5], a[4], FS, false);
  lines.build(model, layout);
  Texts order;
  for (const GanttRelationshipLine& line : lines.lines()) {
    order.push_back(line.relationship.predecessor()->getId() + ">" + line.relationship.successor()->getId() + " " +
                    std::to_string(int(line.top)));
  }
  EXPECT_EQ(order, (Texts{"A0>A2 0", "A1>A3 0", "A1>A5 0", "A3>A0 0", "A4>A0 0", "A4>A2 20", "A5>A4 40"}));
  EXPECT_EQ(crossing(lines, 45, 50),
            (Texts{"A1>A3 #0", "A1>A5 #1", "A3>A0 #0", "A4>A0 #0", "A4>A2 #1", "A5>A4 #0"}));
}

TEST_F(GanttRelationshipLinesTest, ManyLinesOfUnevenRowsComeByTopThenRowThenTheirOrder) {
  // Rows of uneven heights, so that the tops differ in every bit, and
  // lines into rows both above and below (none makes a loop). The rows of
  // the second hundred overlap, their tops rising a least step at a time
  // against their order, with lines into the last ten rows below them.
  std::vector<Activity*> a;
  for (int i = 0; i < 210; ++i) {
    a.push_back(add(1 + i % 20, 2 + i % 20));
  }
  double top = 0.0;
  for (int i = 0; i < 100; ++i) {
    GanttActivityRow& row = row_of(a[i]);
    row.top = top;
    row.bottom = top + 7.3 + (i % 5) * 1.1;
    top = row.bottom;
  }
  double overlapping = top;
  for (int i = 199; i >= 100; --i) {
    GanttActivityRow& row = row_of(a[i]);
    row.top = overlapping;
    row.bottom = overlapping + 5.0;
    overlapping = std::nextafter(overlapping, 1e9);
  }
  for (int i = 200; i < 210; ++i) {
    row_of(a[i]).top = top + 10.0 * (i - 199);
    row_of(a[i]).bottom = row_of(a[i]).top + 10.0;
  }
  std::size_t related = 0;
  for (int i = 0; i < 100; ++i) {
    if (const int j = i + 1 + (i * 7) % 50; j < 100) {
      relate(a[i], a[j], FS, false);
      ++related;
    }
  }
  for (int i = 100; i < 200; ++i) {
    relate(a[i], a[(i * 37) % 100], FS, false);
    relate(a[i], a[200 + i % 10], FS, false);
    related += 2;
  }
  lines.build(model, layout);
  const std::vector<GanttRelationshipLine>& made = lines.lines();
  ASSERT_EQ(made.size(), related);
  const auto key = [](const GanttRelationshipLine& line) {
    return std::tuple(line.top, line.predecessorRow, line.order);
  };
  EXPECT_TRUE(std::is_sorted(made.begin(), made.end(), [&](const auto& x, const auto& y) { return key(x) < key(y); }));
  // Each line once: no two share a row and an order.
  EXPECT_EQ(std::adjacent_find(made.begin(), made.end(),
                               [&](const auto& x, const auto& y) { return !(key(x) < key(y)); }),
            made.end());
  EXPECT_EQ(made.back().relationship.predecessor(), a[100]) << "the highest top of the overlapping rows";
}

TEST_F(GanttRelationshipLinesTest, ABuildIndexesItsLinesAsAnUpdateOfEveryRowDoes) {
  // 40 rows, each but the last ones leaving lines to rows some way on; the
  // cases lay the rows out in different orders of height.
  std::vector<Activity*> a;
  for (int i = 0; i < 40; ++i) {
    a.push_back(add(1 + i % 9, 2 + i % 9, i % 4 == 0));
  }
  for (int i = 0; i < 34; ++i) {
    relate(a[i], a[i + 1 + i % 6], i % 3 == 0 ? SS : FS, i % 2 == 0);
    if (i % 5 == 0) {
      relate(a[i], a[(i * 17 + 7) % 40], FF, false);
    }
  }
  const struct {
    const char* name;
    std::size_t (*line)(std::size_t row); // the row's line in the chart
  } cases[] = {
      {"rows in order", [](std::size_t row) { return row; }},
      {"rows upside down", [](std::size_t row) { return 39 - row; }},
      {"rows interleaved", [](std::size_t row) { return (row * 13) % 40; }},
      {"rows in pairs on one line", [](std::size_t row) { return row / 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GanttModelUpdate everyRow;
    everyRow.whole = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      GanttActivityRow& row = row_of(a[i]);
      row.top = 20.0 * static_cast<double>(c.line(i));
      row.bottom = row.top + 20.0;
      everyRow.rebuiltRows.push_back(i);
    }
    GanttRelationshipLines built;
    built.build(model, layout);
    // Lines of an empty model brought up to date with every row: found
    // again, sorted and merged into none, then indexed from the list.
    GanttModel empty;
    GanttRelationshipLines updated;
    updated.build(empty, layout);
    updated.update(model, layout, everyRow);
    expect_same_lines(built, updated, 820);
  }
}

TEST_F(GanttRelationshipLinesTest, AnUpdateOfRowsWhoseLinesChangeGivesTheLinesOfABuild) {
  // 12 rows in an interleaved order of height, each but the last ones
  // leaving lines some rows on; each case changes the links of some rows
  // and brings the lines up to date for those rows only.
  std::vector<Activity*> a;
  for (int i = 0; i < 12; ++i) {
    a.push_back(add(1 + i % 5, 2 + i % 5, i % 3 == 0));
    row_of(a.back()).top = 20.0 * static_cast<double>((i * 5) % 12);
    row_of(a.back()).bottom = row_of(a.back()).top + 20.0;
  }
  for (int i = 0; i < 9; ++i) {
    relate(a[i], a[i + 1 + i % 3], i % 2 == 0 ? FS : SS, i % 2 == 0);
  }
  const Relationship firstLink(a[0], a[1], FS, days(0), true);
  const struct {
    const char* name;
    std::function<void()> edit;
    std::vector<std::size_t> rebuiltRows;
  } cases[] = {
      {"a row gains a line", [&] { relate(a[4], a[11], FF, false); }, {4}},
      {"a row loses its line", [&] { ASSERT_TRUE(storepoint->deleteRelationship(firstLink)); }, {0}},
      {"the last row gains its first lines",
       [&] {
         relate(a[11], a[0], FS, true);
         relate(a[11], a[6], SS, false);
       },
       {11}},
      {"rows gain and lose lines",
       [&] {
         relate(a[2], a[9], FF, true);
         ASSERT_TRUE(storepoint->deleteRelationship(Relationship(a[7], a[9], SS, days(0), false)));
         relate(a[10], a[3], SS, false);
       },
       {2, 7, 10}},
      {"a row keeps its lines", [] {}, {5}},
  };
  GanttRelationshipLines updated;
  updated.build(model, layout);
  // Some lines are joined before the edit, as a frame joins them.
  crossing(updated, 0, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    GanttModelUpdate update;
    update.whole = false;
    update.rebuiltRows = c.rebuiltRows;
    updated.update(model, layout, update);
    GanttRelationshipLines built;
    built.build(model, layout);
    expect_same_lines(built, updated, 260);
  }
}

TEST_F(GanttRelationshipLinesTest, ALineSpanningTheChartDoesNotHideOthersOrAddAny) {
  std::vector<Activity*> activities;
  for (int i = 0; i < 300; ++i) {
    activities.push_back(add(1 + i % 20, 2 + i % 20));
  }
  for (std::size_t i = 0; i + 1 < activities.size(); ++i) {
    relate(activities[i], activities[i + 1], FS, false);
    if (i % 7 == 0 && i + 30 < activities.size()) {
      relate(activities[i], activities[i + 30], FS, false);
    }
  }
  relate(activities.front(), activities.back(), FS, false);
  lines.build(model, layout);
  for (double top = -100; top < 6200; top += 37) {
    const double bottom = top + 55;
    std::size_t visited = 0;
    lines.forEachCrossing(top, bottom, [&](const GanttRelationshipLine&) { ++visited; });
    const auto crossing = std::count_if(lines.lines().begin(), lines.lines().end(), [&](const GanttRelationshipLine& line) {
      return line.top <= bottom && line.bottom >= top;
    });
    EXPECT_EQ(visited, static_cast<std::size_t>(crossing)) << top;
  }
}

TEST_F(GanttRelationshipLinesTest, LinesWhoseEndsAreBothBeyondOneEdgeAreNotDrawn) {
  Activity* a = add(1, 3);
  Activity* b = add(4, 6);
  relate(a, b, FS, false);
  const struct {
    point_di scroll;
    std::size_t count;
  } cases[] = {{{0, 0}, 1}, {{100, 0}, 0}, {{-1000, 0}, 0}, {{25, 0}, 1}, {{31, 0}, 0}, {{0, 25}, 1}, {{0, 31}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(drawn(Pane{"gantt_diagram", {0, 0, 50, 50}, c.scroll}).size(), c.count)
        << c.scroll.x << ", " << c.scroll.y;
  }
}

TEST_F(GanttRelationshipLinesTest, AnimatedBarEndsCarryTheirLines) {
  Activity* a = add(1, 3);
  Activity* b = add(4, 6);
  relate(a, b, FS, false);
  const std::uint64_t finish = finish_handle_id(diagram_activity_id(a->getUuid(), "Bar"));
  pack.animations.emplace(finish, Animated<DateTime>(at(2024, 3, 2)));
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 0 (10, 10) (30, 30)"}));
}

TEST_F(GanttRelationshipLinesTest, TheOwnComparisonLineHoldsTheEnds) {
  Activity* a = add(1, 3);
  Activity* b = add(4, 6);
  relate(a, b, FS, false);
  layout.setComparisons({Comparison{generate_uuid(), {}, "Other"}, Comparison{storepoint->getUuid(), {}, ""}});
  // The second of two comparison lines: 10..20 of the first row.
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 0 (30, 15) (30, 35)"}));
  // Comparisons that leave the storepoint out: the whole row.
  layout.setComparisons({Comparison{generate_uuid(), {}, "Other"}});
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 0 (30, 10) (30, 30)"}));
  layout.setComparisons({});
  EXPECT_EQ(drawn(everything), (Texts{"A0>A1 0 (30, 10) (30, 30)"}));
}

// The connectors of one frame: a path and an arrowhead per line.
TEST_F(GanttRelationshipLinesTest, TheThreePassesDrawInOrderOverEachOther) {
  Activity* a = add(1, 3, true);
  Activity* b = add(4, 6, true);
  Activity* c = add(8, 9);
  relate(a, b, FS, true);  // critical
  relate(a, c, FS, false); // non-driving
  relate(b, c, FS, true);  // driving
  lines.build(model, layout);
  pack.clear();
  EXPECT_TRUE(gantt_diagram_relationships(lines, layout, scale, everything, pack).empty());
  std::string dump;
  for (std::size_t i = 1; i < pack.rootList().size(); ++i) {
    dump += testing::dump_command(pack.rootList()[i]) + "\n";
  }
  // Non-driving: dotted, light, white arrowhead; driving: solid and light;
  // critical: solid and red, drawn last.
  EXPECT_EQ(dump,
            "Path [move (30, 10); arc (62, 18) r 8 -1.571..0; line (70, 42.5)] "
            "pen(rgba(0.706, 0.706, 0.706, 1), 2, style 1, aa 1) no fill\n"
            "Polygon [(70, 44.25); (66, 39.25); (74, 39.25)] pen(rgba(0.706, 0.706, 0.706, 1), 1, style 0, aa 0) "
            "solid(rgba(1, 1, 1, 1))\n"
            "Path [move (60, 30); arc (66, 34) r 4 -1.571..0; line (70, 42.5)] "
            "pen(rgba(0.706, 0.706, 0.706, 1), 2, style 0, aa 1) no fill\n"
            "Polygon [(70, 44.25); (66, 39.25); (74, 39.25)] pen(rgba(0.706, 0.706, 0.706, 1), 1, style 0, aa 0) "
            "solid(rgba(0.706, 0.706, 0.706, 1))\n"
            "Path [move (30, 15); line (30, 22.5)] pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) no fill\n"
            "Polygon [(30, 24.25); (26, 19.25); (34, 19.25)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
            "solid(rgba(1, 0, 0, 1))\n");
}

TEST_F(GanttRelationshipLinesTest, ARightClickOnALineAsksForItsMenu) {
  Activity* a = add(1, 3);
  Activity* b = add(4, 6);
  relate(a, b, FS, false);
  lines.build(model, layout);
  testing::FrameDriver driver;
  const auto scene = [&](RenderPack& framePack, UIActions& actions) {
    actions = gantt_diagram_relationships(lines, layout, scale, everything, framePack);
  };
  EXPECT_TRUE(driver.frame({{32, 20}, true, false, false, true}, scene).empty());
  const UIActions released = driver.frame({{32, 20}}, scene);
  ASSERT_EQ(released.size(), 1u);
  const auto* menu = std::get_if<ContextMenu>(&released[0]);
  ASSERT_NE(menu, nullptr);
  const auto* subject = std::get_if<RelationshipsSubject>(&menu->subject);
  ASSERT_NE(subject, nullptr);
  EXPECT_EQ(subject->relationships.size(), 1u);
  EXPECT_TRUE(driver.frame({{200, 200}}, scene).empty());
}

} // namespace
} // namespace tvx::render
