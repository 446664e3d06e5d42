// An update of a network model after an edit gives exactly the model a
// whole build gives, and builds again only the nodes of the changed
// activities where it can.

#include "tvx/render/network/network_model.hpp"

#include "scene_testing/edited_schedule.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

// A missing time prints as "-", so a node that lost a date differs in text from one that has it.
std::string date_text(const std::optional<DateTime>& time) {
  return time ? boost::posix_time::to_simple_string(*time) : std::string("-");
}

// Writes the group's own values, then its nodes with their bars, then its child groups by
// recursion. Nodes and children keep their stored order, so two models with the same nodes in
// another order give different texts.
void print_group(std::ostringstream& out, const NetworkGroup& group) {
  out << "group " << group.label << ' ' << group.band << ' ' << group.depth << ' ' << group.path.size() << ' '
      << group.labelHeight << ' ' << group.nestedHeadingHeight << ' ' << group.firstLine << ' ' << group.lastLine
      << ' ' << date_text(group.earliest) << ' ' << date_text(group.latest) << '\n';
  for (const NetworkNode& node : group.nodes) {
    out << "  node " << node.activity->getId() << ' ' << node.line << ' ' << node.startRelateBar
        << node.hasStartRelateBar << node.finishRelateBar << node.hasFinishRelateBar << ' '
        << date_text(node.earliest) << ' ' << date_text(node.latest) << ' ' << node.calendar << ' '
        << node.labelsReachBefore << node.labelsReachAfter << ' ' << date_text(node.labelsFrom) << ' '
        << date_text(node.labelsTo);
    for (const NetworkNodeBar& bar : node.bars) {
      out << " {" << bar.name << ' ' << bar.startHandleId << ' ' << date_text(bar.start) << ' '
          << bar.finishHandleId << ' ' << date_text(bar.finish) << '}';
    }
    out << '\n';
  }
  for (const NetworkGroup& child : group.children) {
    print_group(out, child);
  }
}

// Two models are compared through this text, so a field left out here is a field the test doesn't
// check. A new field of the model, a group, a node or a bar has to be printed to be covered.
std::string model_text(const NetworkModel& model) {
  std::ostringstream out;
  print_group(out, model.root);
  std::vector<std::string> mapped;
  for (const auto& [activity, node] : model.nodesByActivity) {
    // An entry whose node points at another activity is marked. This catches a map left behind
    // when the nodes were replaced or moved.
    mapped.push_back(activity->getId() + (node->activity == activity ? "" : "(other node)"));
  }
  // Sorting by the text makes the result independent of the map's iteration order.
  std::sort(mapped.begin(), mapped.end());
  for (const std::string& id : mapped) {
    out << id << ' ';
  }
  out << "\ncalendars";
  // Calendars are printed as addresses. That works because both compared models are made from the
  // same schedule.
  for (const Calendar* calendar : model.calendars) {
    out << ' ' << calendar;
  }
  out << "\nrows";
  for (const std::vector<double>& rows : model.lineRows) {
    out << " |";
    for (const double height : rows) {
      out << ' ' << height;
    }
  }
  out << "\ntops";
  for (const double top : model.lineTops) {
    out << ' ' << top;
  }
  out << '\n';
  return out.str();
}

struct NetworkEdit {
  const char* name;
  std::function<void(EditedSchedule&)> edit;
  // True if the update is expected to avoid a whole build; compared with the negation of
  // NetworkModelUpdate::whole.
  bool partial;
  // Whether the update hands out a line the layout did not have (a build
  // after it finds the line there).
  bool handsOutLine = false;
};

TEST(NetworkModelUpdate, UpdatesAsItBuilds) {
  const NetworkEdit cases[] = {
      {"nothing", [](EditedSchedule&) {}, true},
      {"the zoom", [](EditedSchedule& s) { s.network.setZoom(2.0); }, true},
      {"a duration off the critical path, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("B02", 2);
         s.schedule();
       },
       true},
      {"a duration, the edited activity revealed as an edit reveals it, rescheduled",
       [](EditedSchedule& s) {
         s.setDuration("B02", 2);
         s.network.revealActivity(s.held("B02").getUuid());
         s.schedule();
       },
       true},
      {"a duration that moves the finish, rescheduled",
       [](EditedSchedule& s) {
         // Unlike the change to B02, this one moves the finish, and a whole build is expected.
         s.setDuration("A04", 9);
         s.schedule();
       },
       false},
      {"a relationship added, rescheduled",
       [](EditedSchedule& s) {
         s.link("C00", "B03");
         s.schedule();
       },
       true},
      {"a code value", [](EditedSchedule& s) { s.storepoint->assignCode(s.held("C02").getUuid(), s.code, s.values[1]); },
       true},
      {"an activity's line", [](EditedSchedule& s) { s.network.setActivityLine(s.held("C02").getUuid(), 40); }, false},
      {"an activity added", [](EditedSchedule& s) { s.storepoint->createActivity(Activity("C99", s.storepoint)); },
       false, true},
  };
  for (const NetworkEdit& c : cases) {
    SCOPED_TRACE(c.name);
    // A new schedule and model for each case keep one edit from reaching the next.
    EditedSchedule schedule(false);
    NetworkModel model;
    // The model has to exist before the edit, since the update starts from it.
    NetworkModel::build(model, schedule.networkTree(), nullptr, schedule.project, schedule.network);
    c.edit(schedule);
    // The tree is taken after the edit and given to both the update and the fresh build, so a
    // difference in the texts comes from the model alone.
    const GroupNode tree = schedule.networkTree();
    // The update runs before the fresh build. In the other order the build would hand out the line
    // of an added activity, and the update would find it already in the layout.
    const NetworkModelUpdate update = NetworkModel::update(model, tree, nullptr, schedule.project, schedule.network);
    NetworkModel fresh;
    NetworkModel::build(fresh, tree, nullptr, schedule.project, schedule.network);
    EXPECT_EQ(model_text(model), model_text(fresh));
    EXPECT_EQ(!update.whole, c.partial);
    // Read from the updated model, because the fresh build finds the line already assigned.
    EXPECT_EQ(model.linesAssigned, c.handsOutLine);
  }
}

} // namespace
} // namespace tvx::render::testing
