// An update of a Gantt model after an edit gives exactly the model and the
// relationship lines a whole build gives, and builds again only the rows
// the edit touched where it can: over edits of durations, dates, IDs,
// relationships and codes, rescheduled, in flat and grouped layouts.

#include "tvx/render/gantt/gantt_model.hpp"

#include "scene_testing/edited_schedule.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

std::string time_text(const std::optional<DateTime>& time) {
  return time ? boost::posix_time::to_simple_string(*time) : std::string("-");
}

std::string activity_name(const Activity* activity) { return activity ? activity->getId() : std::string("-"); }

void print_cells(std::ostringstream& out, const GanttRowCells& cells) {
  for (const GanttCellRow& line : cells) {
    out << " [";
    for (const GanttCell& cell : line) {
      out << cell.cellId << ':' << cell.cellText << ':' << int(cell.cellFlags) << ':' << int(cell.changed) << ';';
    }
    out << ']';
  }
}

void print_anchor(std::ostringstream& out, const RelationshipAnchor& anchor) {
  out << boost::posix_time::to_simple_string(anchor.date) << '/' << anchor.handleId << '/' << anchor.y << '/'
      << anchor.height;
}

// Everything the model and the lines hold, their cells read.
std::string model_text(const GanttModel& model, const GanttRelationshipLines& lines) {
  std::ostringstream out;
  for (std::size_t index = 0; index < model.rows.size(); ++index) {
    out << index << " parent " << model.parentRows[index] << ": ";
    if (const auto* group = std::get_if<GanttGroupRow>(&model.rows[index])) {
      out << "group " << group->headingText() << ' ' << group->headingId << ' ' << group->isGroup
          << group->headingShown << group->rolledUp << ' ' << int(group->treeDepth) << ' ' << group->top << ' '
          << group->headingBottom << ' ' << group->bottom << ' ' << group->lastRow << ' '
          << activity_name(group->keyContext().activity) << ' ' << group->groupPath.size();
      print_cells(out, group->cellRows);
    } else {
      const auto& row = std::get<GanttActivityRow>(model.rows[index]);
      out << "activity " << activity_name(row.activity) << ' ' << row.top << ' ' << row.bottom << ' ' << row.ownLine
          << row.selectable << ' ' << row.calendar << " links " << int(row.segments.linkStart().value_or(0))
          << row.segments.linkStart().has_value() << int(row.segments.linkFinish().value_or(0))
          << row.segments.linkFinish().has_value() << " heights";
      for (const std::uint8_t height : row.lineHeights) {
        out << ' ' << int(height);
      }
      for (const GanttBarSegment& segment : row.segments) {
        out << " {" << segment.barName << ' ' << segment.startHandleId << ' ' << time_text(segment.startTime) << ' '
            << segment.finishHandleId << ' ' << time_text(segment.finishTime) << '}';
      }
      print_cells(out, row.cellRows);
    }
    out << '\n';
  }
  std::vector<std::pair<std::size_t, std::string>> rowsOf;
  for (const auto& [activity, row] : model.activityRows) {
    rowsOf.emplace_back(row, activity_name(activity));
  }
  std::sort(rowsOf.begin(), rowsOf.end());
  for (const auto& [row, name] : rowsOf) {
    out << name << '@' << row << ' ';
  }
  out << "\nvisible";
  for (const std::size_t row : model.visibleRows) {
    out << ' ' << row;
  }
  out << "\ncalendars";
  for (const Calendar* calendar : model.calendarSet) {
    out << ' ' << calendar;
  }
  out << "\ngraphs " << model.graphData.size() << '\n';
  for (const GanttRelationshipLine& line : lines.lines()) {
    out << "line " << activity_name(line.relationship.predecessor()) << '>'
        << activity_name(line.relationship.successor()) << ' ' << int(line.relationship.type()) << ' '
        << line.relationship.isDriving() << ' ' << line.predecessorRow << ' ' << line.order << ' ';
    print_anchor(out, line.from);
    out << ' ';
    print_anchor(out, line.to);
    out << ' ' << line.fromSide << line.retained << line.driving << line.criticalCandidate << ' ' << line.top << ' '
        << line.bottom << '\n';
  }
  return out.str();
}

// model_text of the model and lines a fresh build gives.
std::string fresh_model_text(const GroupNode& tree, PlatformSpecifics& platform, const Project& project,
                             const GanttLayout& layout) {
  GanttModel fresh;
  GanttRelationshipLines freshLines;
  fresh.build(tree, platform, project, layout);
  freshLines.build(fresh, layout);
  return model_text(fresh, freshLines);
}

struct EditCase {
  const char* name;
  std::function<void(EditedSchedule&)> edit;
  // Whether the update builds again only some rows (else whole).
  bool partial;
};

// `shape`, when given, changes the tree the rows come from before every
// build and update; `updatedBefore` brings the model up to date once before
// the edit, with nothing changed.
void expect_updates_like_builds(bool grouped, const std::vector<EditCase>& cases,
                                const std::function<void(EditedSchedule&, GroupNode&)>& shape = {},
                                bool updatedBefore = false) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditedSchedule schedule(grouped);
    const auto tree_of = [&schedule, &shape] {
      GroupNode tree = schedule.ganttTree();
      if (shape) {
        shape(schedule, tree);
      }
      return tree;
    };
    FakePlatformSpecifics platform;
    GanttModel model;
    GanttRelationshipLines lines;
    model.build(tree_of(), platform, schedule.project, schedule.gantt);
    lines.build(model, schedule.gantt);
    // Cells read before the edit are kept until it touches their row.
    model_text(model, lines);
    if (updatedBefore) {
      const GanttModelUpdate first = model.update(tree_of(), platform, schedule.project, schedule.gantt);
      EXPECT_FALSE(first.whole);
      lines.update(model, schedule.gantt, first);
    }

    c.edit(schedule);
    const GroupNode tree = tree_of();
    const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
    lines.update(model, schedule.gantt, update);

    EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));
    EXPECT_EQ(!update.whole, c.partial);
    EXPECT_EQ(update.rebuiltRows.size(), update.replacedRows.size());
    for (std::size_t i = 0; i < update.rebuiltRows.size(); ++i) {
      const auto& row = std::get<GanttActivityRow>(model.rows[update.rebuiltRows[i]]);
      EXPECT_EQ(update.replacedRows[i].activity, row.activity);
    }

    // A second update with nothing changed builds nothing again.
    const GanttModelUpdate again = model.update(tree, platform, schedule.project, schedule.gantt);
    EXPECT_FALSE(again.whole);
    EXPECT_TRUE(again.rebuiltRows.empty());
  }
}

std::vector<EditCase> edits() {
  return {
      {"nothing", [](EditedSchedule&) {}, true},
      {"a description", [](EditedSchedule& s) { s.held("B02").setDescription("Pour the slab"); }, true},
      {"a duration off the critical path, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("B02", 2);
         s.schedule();
       },
       true},
      {"a duration, the edited activity revealed as an edit reveals it, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("B02", 2);
         s.gantt.revealActivity(s.held("B02").getUuid());
         s.schedule();
       },
       true},
      // The summary cells' original duration, read before the edit, spans
      // to the new planned finish.
      {"a duration that moves the planned finishes of its groups, not rescheduled",
       [](EditedSchedule& s) { s.setDuration("C03", 40); }, true},
      {"a duration that moves the finish, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("A04", 9);
         s.schedule();
       },
       false},
      {"a constraint, rescheduled",
       [](EditedSchedule& s) {
         s.held("C01").setConstraint(make_constraint(ConstraintType::StartNoEarlier,
                                                     boost::gregorian::date(2024, 1, 10)));
         s.schedule();
       },
       true},
      {"an ID that keeps the order, shown by the neighbours' link cells",
       [](EditedSchedule& s) {
         Activity copy = s.held("B03");
         copy.setId("B03X");
         s.storepoint->setActivity(copy, Storepoint::ByUuid);
       },
       true},
      {"an ID that moves the row",
       [](EditedSchedule& s) {
         Activity copy = s.held("B03");
         copy.setId("Z99");
         s.storepoint->setActivity(copy, Storepoint::ByUuid);
       },
       false},
      {"a relationship added, rescheduled",
       [](EditedSchedule& s) {
         s.link("C00", "B03");
         s.schedule();
       },
       true},
      {"a relationship deleted, rescheduled",
       [](EditedSchedule& s) {
         s.storepoint->deleteRelationship(Relationship(&s.held("C00"), &s.held("C01"), RelationshipType::FinishToStart,
                                                       BaseSpan{0, BaseUnit::Days}, false));
         s.schedule();
       },
       true},
      {"a task made a milestone, rescheduled",
       [](EditedSchedule& s) {
         s.held("C03").setType(ActivityType::StartMilestone);
         s.schedule();
       },
       true},
      {"a bar hidden", [](EditedSchedule& s) {
         std::vector<Bar> bars = s.gantt.timescaling().bars();
         bars.front().visible = 0;
         s.gantt.timescaling().setBars(bars);
       },
       false},
      {"an activity added", [](EditedSchedule& s) { s.storepoint->createActivity(Activity("C99", s.storepoint)); },
       false},
  };
}

TEST(GanttModelUpdate, AFlatLayoutUpdatesAsItBuilds) {
  std::vector<EditCase> cases = edits();
  cases.push_back({"a code value shown in a column",
                   [](EditedSchedule& s) { s.storepoint->assignCode(s.held("C02").getUuid(), s.code, s.values[1]); },
                   true});
  expect_updates_like_builds(false, cases);
}

TEST(GanttModelUpdate, AGroupedLayoutUpdatesAsItBuilds) {
  std::vector<EditCase> cases = edits();
  cases.push_back({"a code value that moves the row to another group",
                   [](EditedSchedule& s) { s.storepoint->assignCode(s.held("C02").getUuid(), s.code, s.values[1]); },
                   false});
  expect_updates_like_builds(true, cases);
}

// A model brought up to date before compares the rows it keeps with the
// tree through what it read of them then: every edit still gives the model
// a fresh build gives, whole where the rows differ.
TEST(GanttModelUpdate, AModelUpdatedBeforeUpdatesAsItBuilds) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "grouped" : "flat");
    std::vector<EditCase> cases = edits();
    cases.push_back({"a code value", [](EditedSchedule& s) {
                       s.storepoint->assignCode(s.held("C02").getUuid(), s.code, s.values[1]);
                     },
                     !grouped});
    expect_updates_like_builds(grouped, cases, {}, true);
  }
}

// An activity shown on two rows (the index names one of them): both are
// built again when it changes.
TEST(GanttModelUpdate, AnActivityOnTwoRowsUpdatesAsItBuilds) {
  const auto twice = [](EditedSchedule& s, GroupNode& tree) {
    GroupNode* node = &tree;
    while (node->activities.empty() && !node->subgroups.empty()) {
      node = &node->subgroups.front();
    }
    for (const GroupedActivity& entry : node->activities) {
      if (entry.activity == &s.held("B02")) {
        node->activities.push_back(entry);
        return;
      }
    }
    node->activities.push_back(node->activities.front());
  };
  for (const bool grouped : {false, true}) {
    for (const bool updatedBefore : {false, true}) {
      SCOPED_TRACE(std::string(grouped ? "grouped" : "flat") + (updatedBefore ? ", updated before" : ""));
      expect_updates_like_builds(grouped, edits(), twice, updatedBefore);
    }
  }
}

void show_code(EditedSchedule& schedule, bool shown) {
  std::vector<CodeOption> options = schedule.gantt.codeOptions().options();
  for (CodeOption& option : options) {
    option.shown = shown && option.code == schedule.code;
  }
  schedule.gantt.codeOptions().setOptions(options);
}

// Regrouping builds the model again whole, keeping the planned finishes
// the headings worked out while no activity changed: grouped, its summary
// cells read, ungrouped, edited, grouped again, the model is the one a
// fresh build gives.
TEST(GanttModelUpdate, ARegroupedModelIsTheOneAFreshBuildGives) {
  const std::vector<EditCase> cases = {
      {"nothing", [](EditedSchedule&) {}, false},
      {"a duration that moves the planned finishes, not rescheduled",
       [](EditedSchedule& s) { s.setDuration("C03", 40); }, false},
      {"a duration of a critical activity, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("A04", 9);
         s.schedule();
       },
       false},
      {"a task made a finish milestone, which has no planned finish",
       [](EditedSchedule& s) { s.held("A09").setType(ActivityType::FinishMilestone); }, false},
      {"a start moved by a constraint, rescheduled",
       [](EditedSchedule& s) {
         s.held("C01").setConstraint(make_constraint(ConstraintType::StartNoEarlier,
                                                     boost::gregorian::date(2024, 3, 4)));
         s.schedule();
       },
       false},
      {"an activity added", [](EditedSchedule& s) { s.storepoint->createActivity(Activity("C99", s.storepoint)); },
       false},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditedSchedule schedule(true);
    FakePlatformSpecifics platform;
    GanttModel model;
    GanttRelationshipLines lines;
    model.build(schedule.ganttTree(), platform, schedule.project, schedule.gantt);
    lines.build(model, schedule.gantt);
    model_text(model, lines);
    const auto regroup = [&](bool grouped) {
      show_code(schedule, grouped);
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_EQ(!update.whole, c.partial);
      lines.update(model, schedule.gantt, update);
      return tree;
    };
    regroup(false);
    model_text(model, lines);
    c.edit(schedule);
    const GroupNode tree = regroup(true);

    EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));
  }
}

// Rolling up or expanding groups lays the rows out again, keeping what
// they show, when nothing else changed, and builds the model again whole
// otherwise, keeping the bars worked out when the sort changed besides and
// nothing else. The model is the one a fresh build gives either way.
TEST(GanttModelUpdate, ARolledUpModelKeepsTheBarsOnlyWhenNothingElseChanged) {
  struct RollUpCase {
    std::string name;
    std::function<void(EditedSchedule&)> edit;
    bool relaid;
    bool barsKept;
  };
  const std::vector<RollUpCase> cases = {
      {"nothing", [](EditedSchedule&) {}, true, true},
      {"a duration, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("A04", 9);
         s.schedule();
       },
       false, false},
      {"an activity added", [](EditedSchedule& s) { s.storepoint->createActivity(Activity("C99", s.storepoint)); },
       false, false},
      {"the layout's sort columns", [](EditedSchedule& s) { s.gantt.setSortColumns({}); }, false, true},
  };
  for (const RollUpCase& c : cases) {
    for (const bool rollUp : {true, false}) {
      SCOPED_TRACE(c.name + (rollUp ? ", rolled up" : ", expanded"));
      EditedSchedule schedule(true);
      show_code(schedule, true);
      FakePlatformSpecifics platform;
      GanttModel model;
      GanttRelationshipLines lines;
      const GroupNode first = schedule.ganttTree();
      ASSERT_FALSE(first.subgroups.empty());
      const GroupPath path{group_path_entry(first.subgroups.front())};
      if (!rollUp) {
        schedule.gantt.setRolledUpGroups({path});
      }
      model.build(first, platform, schedule.project, schedule.gantt);
      lines.build(model, schedule.gantt);
      // Every row's bars worked out, as a frame over them does.
      model_text(model, lines);
      c.edit(schedule);
      schedule.gantt.setRolledUpGroups(rollUp ? std::vector<GroupPath>{path} : std::vector<GroupPath>{});
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_EQ(update.whole, !c.relaid);
      EXPECT_EQ(update.relaid, c.relaid);
      // A build works out at once only the bars that raise a line: every
      // row's bars are worked out when the old rows' were kept.
      bool allKept = true;
      for (const GanttRow& row : model.rows) {
        if (const auto* activityRow = std::get_if<GanttActivityRow>(&row)) {
          // An activity the old model had no row for has none to keep.
          if (activityRow->activity->getId() == "C99") {
            continue;
          }
          allKept = allKept && !activityRow->segments.pending();
        }
      }
      EXPECT_EQ(allKept, c.barsKept);
      lines.update(model, schedule.gantt, update);

      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));

      // An edit afterwards shows: the rows and lines it changes.
      schedule.setDuration("B02", 6);
      schedule.schedule();
      const GroupNode edited = schedule.ganttTree();
      lines.update(model, schedule.gantt, model.update(edited, platform, schedule.project, schedule.gantt));
      EXPECT_EQ(model_text(model, lines), fresh_model_text(edited, platform, schedule.project, schedule.gantt));
    }
  }
}

// Rows sorted anew are built again whole in their new order, keeping the
// bars the old rows worked out when nothing but the sort changed: an edit,
// a change of the layout's bars or a rescheduling besides works them out
// anew. The model is the one a fresh build gives, flat or grouped.
TEST(GanttModelUpdate, SortedRowsKeepTheBarsOnlyWhenNothingElseChanged) {
  struct SortCase {
    std::string name;
    std::function<void(EditedSchedule&)> edit;
    bool barsKept;
  };
  const std::vector<SortCase> cases = {
      {"nothing", [](EditedSchedule&) {}, true},
      {"a duration, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("A04", 9);
         s.schedule();
       },
       false},
      {"a description",
       [](EditedSchedule& s) {
         Activity copy = s.held("B02");
         copy.setDescription("Moved");
         s.storepoint->setActivity(copy, Storepoint::ByUuid);
       },
       false},
      {"the layout's bars",
       [](EditedSchedule& s) {
         std::vector<Bar> bars = s.gantt.timescaling().bars();
         bars.front().height += 2;
         s.gantt.timescaling().setBars(std::move(bars));
       },
       false},
  };
  const ColumnDataTag earlyStart{ActivityDataTag{ActivityDataTarget::EarlyStart}};
  for (const SortCase& c : cases) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(c.name + (grouped ? ", grouped" : ", flat"));
      EditedSchedule schedule(grouped);
      FakePlatformSpecifics platform;
      GanttModel model;
      GanttRelationshipLines lines;
      model.build(schedule.ganttTree(), platform, schedule.project, schedule.gantt);
      lines.build(model, schedule.gantt);
      // Every row's bars worked out, as a frame over them does.
      model_text(model, lines);
      c.edit(schedule);
      schedule.gantt.setSortColumns({SortColumn{earlyStart, 1}});
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_TRUE(update.whole);
      bool allKept = true;
      for (const GanttRow& row : model.rows) {
        if (const auto* activityRow = std::get_if<GanttActivityRow>(&row)) {
          allKept = allKept && !activityRow->segments.pending();
        }
      }
      EXPECT_EQ(allKept, c.barsKept);
      lines.update(model, schedule.gantt, update);

      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));

      // An edit after the sort shows: the rows and lines it changes.
      schedule.setDuration("B02", 6);
      schedule.schedule();
      const GroupNode edited = schedule.ganttTree();
      lines.update(model, schedule.gantt, model.update(edited, platform, schedule.project, schedule.gantt));
      EXPECT_EQ(model_text(model, lines), fresh_model_text(edited, platform, schedule.project, schedule.gantt));
    }
  }
}

// The bars a sort keeps are those of every row worked out since the last
// whole build, however that came: read by a frame, handed on by an earlier
// sort, or built again by an edit's update. The other rows' stay to be
// worked out, and the model is the one a fresh build gives.
TEST(GanttModelUpdate, ASortKeepsTheBarsOfEveryRowWorkedOutSinceTheBuild) {
  struct WorkedOutCase {
    std::string name;
    // Works out some rows' bars after the build; a sort follows.
    std::function<void(EditedSchedule&, GanttModel&, GanttRelationshipLines&, PlatformSpecifics&)> workOut;
    std::vector<std::string> kept; // empty: every row's
  };
  const ColumnDataTag earlyStart{ActivityDataTag{ActivityDataTarget::EarlyStart}};
  const auto row_of = [](const GanttModel& model, EditedSchedule& s, const std::string& id) -> const GanttActivityRow& {
    return std::get<GanttActivityRow>(model.rows[model.activityRows.at(&s.held(id))]);
  };
  const std::vector<WorkedOutCase> cases = {
      {"one row read",
       [&](EditedSchedule& s, GanttModel& model, GanttRelationshipLines&, PlatformSpecifics&) {
         EXPECT_FALSE(row_of(model, s, "B03").segments.empty());
       },
       {"B03"}},
      {"every row read, then sorted once before",
       [&](EditedSchedule& s, GanttModel& model, GanttRelationshipLines& lines, PlatformSpecifics& platform) {
         model_text(model, lines);
         s.gantt.setSortColumns({SortColumn{earlyStart, 0}});
         lines.update(model, s.gantt, model.update(s.ganttTree(), platform, s.project, s.gantt));
       },
       {}},
      {"rows built again by an edit",
       [&](EditedSchedule& s, GanttModel& model, GanttRelationshipLines& lines, PlatformSpecifics& platform) {
         s.setDuration("C02", 4);
         s.schedule();
         const GanttModelUpdate update = model.update(s.ganttTree(), platform, s.project, s.gantt);
         EXPECT_FALSE(update.whole);
         lines.update(model, s.gantt, update);
       },
       {"C02"}},
  };
  for (const WorkedOutCase& c : cases) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(c.name + (grouped ? ", grouped" : ", flat"));
      EditedSchedule schedule(grouped);
      FakePlatformSpecifics platform;
      // The rows named are not worked out by the sort's build itself.
      {
        EditedSchedule unread(grouped);
        GanttModel control;
        control.build(unread.ganttTree(), platform, unread.project, unread.gantt);
        unread.gantt.setSortColumns({SortColumn{earlyStart, 1}});
        control.update(unread.ganttTree(), platform, unread.project, unread.gantt);
        for (const std::string& id : c.kept) {
          EXPECT_TRUE(row_of(control, unread, id).segments.pending()) << id << " unread";
        }
      }
      GanttModel model;
      GanttRelationshipLines lines;
      model.build(schedule.ganttTree(), platform, schedule.project, schedule.gantt);
      lines.build(model, schedule.gantt);
      c.workOut(schedule, model, lines, platform);
      schedule.gantt.setSortColumns({SortColumn{earlyStart, 1}});
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_TRUE(update.whole);
      for (const GanttRow& row : model.rows) {
        if (const auto* activityRow = std::get_if<GanttActivityRow>(&row)) {
          const std::string& id = activityRow->activity->getId();
          if (c.kept.empty() || std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end()) {
            EXPECT_FALSE(activityRow->segments.pending()) << id << " kept";
          }
        }
      }
      lines.update(model, schedule.gantt, update);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));
    }
  }
}

// An activity shown on two rows keeps the bars of its rows through a sort
// too: the row the index names gets them, and every row has its own
// activity's bars, as a fresh build gives them.
TEST(GanttModelUpdate, ASortKeepsTheBarsOfAnActivityOnTwoRows) {
  const ColumnDataTag earlyStart{ActivityDataTag{ActivityDataTarget::EarlyStart}};
  const auto tree_with_b02_twice = [](EditedSchedule& s) {
    GroupNode tree = s.ganttTree();
    GroupNode* node = &tree;
    while (node->activities.empty() && !node->subgroups.empty()) {
      node = &node->subgroups.front();
    }
    const auto found = std::find_if(node->activities.begin(), node->activities.end(),
                                    [&](const GroupedActivity& entry) { return entry.activity == &s.held("B02"); });
    const GroupedActivity twice = found != node->activities.end() ? *found : node->activities.front();
    node->activities.insert(node->activities.begin(), twice);
    return tree;
  };
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "grouped" : "flat");
    EditedSchedule schedule(grouped);
    FakePlatformSpecifics platform;
    GanttModel model;
    GanttRelationshipLines lines;
    model.build(tree_with_b02_twice(schedule), platform, schedule.project, schedule.gantt);
    lines.build(model, schedule.gantt);
    model_text(model, lines);
    for (const std::int32_t order : {1, 0}) {
      SCOPED_TRACE(order);
      schedule.gantt.setSortColumns({SortColumn{earlyStart, order}});
      const GroupNode tree = tree_with_b02_twice(schedule);
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_TRUE(update.whole);
      for (const auto& [activity, index] : model.activityRows) {
        EXPECT_FALSE(std::get<GanttActivityRow>(model.rows[index]).segments.pending()) << activity->getId();
      }
      lines.update(model, schedule.gantt, update);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));
    }
  }
}

// The schedule grouped by its phase code and, below it, by a second code
// with two values (the B chain and a few others in one, the rest in the
// other, one activity without): groups two levels deep, among them the
// phase's "No value assigned" group, whose headings stay hidden.
std::vector<GroupPath> group_by_two_codes(EditedSchedule& s) {
  ActivityCode area("Area", generate_uuid());
  const std::vector<boost::uuids::uuid> values{generate_uuid(), generate_uuid()};
  area.addValue(ActivityCodeValue("North", values[0]));
  area.addValue(ActivityCodeValue("South", values[1]));
  const boost::uuids::uuid uuid = area.uuid();
  s.storepoint->addActivityCode(std::move(area));
  std::vector<const Activity*> activities;
  s.storepoint->getActivities(activities);
  for (const Activity* activity : activities) {
    const std::string& id = activity->getId();
    if (id == "A05") {
      continue;
    }
    s.storepoint->assignCode(activity->getUuid(), uuid, values[id[0] == 'B' || id == "A02" || id == "C01" ? 0 : 1]);
  }
  std::vector<CodeOption> options = s.gantt.codeOptions().options();
  for (CodeOption& option : options) {
    option.shown = option.code == s.code || option.code == uuid;
  }
  s.gantt.codeOptions().setOptions(options);
  // Every group's path, outer groups first.
  std::vector<GroupPath> paths;
  const GroupNode tree = s.ganttTree();
  for (const GroupNode& outer : tree.subgroups) {
    paths.push_back({group_path_entry(outer)});
  }
  for (const GroupNode& outer : tree.subgroups) {
    for (const GroupNode& inner : outer.subgroups) {
      paths.push_back({group_path_entry(outer), group_path_entry(inner)});
    }
  }
  return paths;
}

// Groups rolled up and expanded, one level or two deep, lay the rows out
// again as a fresh build lays them out: the headings' places and lines,
// the rows on a rolled-up line, the summary cells each setting shows, the
// relationship lines; the bars and cells read before are kept.
TEST(GanttModelUpdate, RowsLaidOutAgainAreThoseAFreshBuildGives) {
  struct RelayoutCase {
    std::string name;
    // Of the paths group_by_two_codes gives: the outer groups first.
    std::function<std::vector<GroupPath>(const std::vector<GroupPath>&)> before;
    std::function<std::vector<GroupPath>(const std::vector<GroupPath>&)> after;
  };
  using Paths = std::vector<GroupPath>;
  const auto none = [](const Paths&) { return Paths{}; };
  const auto outer = [](const Paths& all) {
    Paths picked;
    std::copy_if(all.begin(), all.end(), std::back_inserter(picked), [](const GroupPath& p) { return p.size() == 1; });
    return picked;
  };
  const auto inner = [](const Paths& all) {
    Paths picked;
    std::copy_if(all.begin(), all.end(), std::back_inserter(picked), [](const GroupPath& p) { return p.size() == 2; });
    return picked;
  };
  const auto first = [](const Paths& all) { return Paths{all.front()}; };
  const auto firstAndInner = [&](const Paths& all) {
    Paths picked = inner(all);
    picked.push_back(all.front());
    return picked;
  };
  const std::vector<RelayoutCase> cases = {
      {"one group rolled up", none, first},
      {"collapsed to the first level", none, outer},
      {"collapsed to the second level", none, inner},
      {"from the second level to the first", inner, outer},
      {"an outer group over rolled-up inner ones expanded", firstAndInner, inner},
      {"everything expanded", firstAndInner, none},
      {"from the first level to the second", outer, inner},
  };
  for (const std::int32_t summaries : {0, 1, 2}) {
    for (const RelayoutCase& c : cases) {
      SCOPED_TRACE(c.name + ", summary cells " + std::to_string(summaries));
      EditedSchedule schedule(true);
      const std::vector<GroupPath> paths = group_by_two_codes(schedule);
      ASSERT_GT(inner(paths).size(), outer(paths).size());
      schedule.gantt.group_summary_cells = summaries;
      schedule.gantt.setRolledUpGroups(c.before(paths));
      FakePlatformSpecifics platform;
      GanttModel model;
      GanttRelationshipLines lines;
      model.build(schedule.ganttTree(), platform, schedule.project, schedule.gantt);
      lines.build(model, schedule.gantt);
      // Bars, cells and summary cells read, as frames over them do.
      model_text(model, lines);

      schedule.gantt.setRolledUpGroups(c.after(paths));
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_FALSE(update.whole);
      EXPECT_TRUE(update.relaid);
      EXPECT_TRUE(update.rebuiltRows.empty());
      lines.update(model, schedule.gantt, update);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));

      // Then an edit updates the rows laid out again as it updates built ones.
      schedule.setDuration("B02", 2);
      schedule.schedule();
      const GanttModelUpdate edited = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_FALSE(edited.whole);
      EXPECT_FALSE(edited.relaid);
      lines.update(model, schedule.gantt, edited);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));

      // A relationship added, then the rows laid out again as before: the
      // lines are found afresh, the new one among them.
      schedule.link("C00", "B03");
      schedule.schedule();
      const GanttModelUpdate linked = model.update(tree, platform, schedule.project, schedule.gantt);
      EXPECT_FALSE(linked.whole) << "the kept lines go with a partial update";
      lines.update(model, schedule.gantt, linked);
      schedule.gantt.setRolledUpGroups(c.before(paths));
      const GroupNode back = schedule.ganttTree();
      const GanttModelUpdate again = model.update(back, platform, schedule.project, schedule.gantt);
      EXPECT_TRUE(again.relaid);
      lines.update(model, schedule.gantt, again);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(back, platform, schedule.project, schedule.gantt));
    }
  }
}

// A heading rolled up, expanded and rolled up again shows the summary
// cells a fresh build gives: those the first roll-up made are read again
// only while nothing but the rolled-up groups changed.
TEST(GanttModelUpdate, AHeadingRolledUpAgainShowsTheSummaryAFreshBuildGives) {
  struct SummaryCase {
    std::string name;
    std::function<void(EditedSchedule&)> edit;
    bool whileRolledUp;
  };
  // A04 lies under the heading: its duration counts in the heading's sum.
  const auto lengthen = [](EditedSchedule& s) {
    s.setDuration("A04", 12);
    s.schedule();
  };
  const std::vector<SummaryCase> cases = {
      {"nothing", [](EditedSchedule&) {}, false},
      {"a duration, rescheduled, while rolled up", lengthen, true},
      {"a duration, rescheduled, while expanded", lengthen, false},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditedSchedule schedule(true);
    schedule.gantt.group_summary_cells = 1;
    FakePlatformSpecifics platform;
    GanttModel model;
    GanttRelationshipLines lines;
    const GroupNode first = schedule.ganttTree();
    ASSERT_FALSE(first.subgroups.empty());
    const GroupPath path{group_path_entry(first.subgroups.front())};
    schedule.gantt.setRolledUpGroups({path});
    model.build(schedule.ganttTree(), platform, schedule.project, schedule.gantt);
    lines.build(model, schedule.gantt);
    // The heading's summary cells read, as a frame over it does.
    model_text(model, lines);
    const auto rollUp = [&](std::vector<GroupPath> rolled) {
      schedule.gantt.setRolledUpGroups(std::move(rolled));
      const GroupNode tree = schedule.ganttTree();
      const GanttModelUpdate update = model.update(tree, platform, schedule.project, schedule.gantt);
      lines.update(model, schedule.gantt, update);
      EXPECT_EQ(model_text(model, lines), fresh_model_text(tree, platform, schedule.project, schedule.gantt));
    };
    if (c.whileRolledUp) c.edit(schedule);
    rollUp({});
    if (!c.whileRolledUp) c.edit(schedule);
    rollUp({path});
  }
}

// A model put together by hand, or built for another layout, is built
// again whole.
TEST(GanttModelUpdate, AModelNotBuiltFromTheLayoutIsBuiltWhole) {
  EditedSchedule schedule(false);
  FakePlatformSpecifics platform;
  GanttModel model;
  EXPECT_TRUE(model.update(schedule.ganttTree(), platform, schedule.project, schedule.gantt).whole);
  GanttLayout other(generate_uuid(), "Other");
  other.setStorepoint(schedule.storepoint);
  model.clear();
  model.build(schedule.ganttTree(), platform, schedule.project, other);
  EXPECT_TRUE(model.update(schedule.ganttTree(), platform, schedule.project, schedule.gantt).whole);
  EXPECT_FALSE(model.update(schedule.ganttTree(), platform, schedule.project, schedule.gantt).whole);
}

} // namespace
} // namespace tvx::render::testing
