/*
 * Supplies the group trees, paths, bars and dated activities the Gantt tests start from. The free
 * functions make groups keyed by description texts and the paths that name them; the fixture's
 * methods add activities to a storepoint and hand finished trees to the model. Trees hold plain
 * pointers to activities, so the activities have to exist before a tree is made and outlive its
 * use.
 */
#include "gantt/gantt_model_fixture.hpp"

#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/utilities/uuid.hpp"

namespace tvx::render::testing {

GroupLevel text_level(std::int32_t headingMode) {
  return GroupLevel{ActivityDataTag{ActivityDataTarget::Description},
                    Font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false},
                    Color{0.0f, 0.0f, 0.0f, 1.0f}, Color{0.9f, 0.9f, 0.9f, 1.0f}, headingMode};
}

// Without a key the node's key stays unset and its assigned count is 0. Each activity is
// dereferenced for its storepoint, so none may be null, though the storepoint itself may be.
GroupNode text_group(std::optional<std::string> key, std::vector<GroupNode> subgroups,
                     std::vector<const Activity*> activities, std::int32_t headingMode) {
  GroupNode node;
  if (key) node.key = ActivityData{*key};
  node.level = text_level(headingMode);
  node.assigned = key ? 1 : 0;
  node.subgroups = std::move(subgroups);
  for (const Activity* activity : activities) {
    node.activities.push_back(GroupedActivity{activity, DataContext{activity, nullptr, activity->getStorepoint()}});
  }
  return node;
}

GroupPath text_path(const std::vector<std::string>& keys) {
  GroupPath path;
  for (const std::string& key : keys) {
    // The tag has to be the one text_level uses, or the path would not name the groups text_group
    // makes.
    path.push_back(GroupPathEntry{to_indirect(std::optional<ActivityData>{ActivityData{key}}),
                                  ActivityDataTag{ActivityDataTarget::Description}});
  }
  return path;
}

Bar expression_bar(const std::string& name, const std::string& start, const std::string& finish, std::int32_t line,
                   std::int32_t height) {
  Bar bar;
  bar.name = name;
  bar.row = line;
  bar.height = height;
  // std::get throws if the text did not compile to an expression, so a mistyped one stops the
  // test.
  if (!start.empty()) bar.start.emplace(std::get<ActivityExpression>(compile_activity_expression(start)));
  if (!finish.empty()) bar.finish.emplace(std::get<ActivityExpression>(compile_activity_expression(finish)));
  return bar;
}

GanttModelFixture::GanttModelFixture() : layout(generate_uuid(), "Gantt") {
  storepoint = project.createStorepoint("Current", true);
  layout.setStorepoint(storepoint);
  // Starts without bars, so a test sees only those it sets itself.
  layout.timescaling().setBars({});
}

const Activity* GanttModelFixture::add(const std::string& id, int day, int length) {
  return addIn(*storepoint, id, generate_uuid(), day, length);
}

const Activity* GanttModelFixture::addIn(Storepoint& into, const std::string& id, const boost::uuids::uuid& uuid,
                                         int day, int length) {
  Activity activity(id, uuid, &into);
  // Day 0 is January 1: with a length of 2 the activity runs from midnight there to midnight on
  // January 3.
  const boost::posix_time::ptime first(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(day));
  activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(length)));
  // Returns the storepoint's activity, not the local one, which is moved from here.
  return into.createActivity(std::move(activity));
}

GroupNode GanttModelFixture::flat_root(const std::vector<const Activity*>& activities) const {
  GroupNode node;
  for (const Activity* activity : activities) {
    // The cast is needed because this method is const while the context takes a project that can
    // be changed; the fixture's project is not a const object.
    node.activities.push_back(
        GroupedActivity{activity, DataContext{activity, const_cast<Project*>(&project), storepoint, &layout}});
  }
  return node;
}

GroupNode GanttModelFixture::root(std::vector<GroupNode> subgroups) const {
  GroupNode node;
  node.subgroups = std::move(subgroups);
  return node;
}

Storepoint* GanttModelFixture::addComparedStorepoint(const std::string& name) {
  Storepoint* other = project.createStorepoint(name, true);
  // The comparison refers to the storepoint by its uuid, so the storepoint is created first.
  layout.addComparison(other->getUuid(), name);
  return other;
}

void GanttModelFixture::build(const GroupNode& root) {
  // Lets a test build repeatedly from an empty model. The selectable storepoint survives the
  // clear, but references into earlier rows do not.
  model.clear();
  model.build(root, platform, project, layout);
}

} // namespace tvx::render::testing
