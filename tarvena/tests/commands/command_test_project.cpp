/*
 * Builds the project that the command tests edit, records what commands tell their host, and
 * supplies the shared checks. The constructor fills one storepoint in dependency order: activities
 * first, then the links, codes, resources, accounts and layouts that refer to them, and last the
 * selection and the host that point at all this. A test selects cells, runs a command against the
 * host, and compares dumps taken before and after. The hints pile up in the host across calls, so
 * checks on them depend on what ran earlier in the same test.
 */
#include "command_test_project.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/resource/resource.hpp"

#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/storepoint_dump.hpp"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tvx::app::testing {

// The count and the hint list grow together, one entry for each call. The description is copied
// into a string because the view need not outlive the call.
void RecordingCommandHost::documentChanged(ui::wx::ViewUpdateFlags flags, std::string_view description) {
  ++modified;
  hints.emplace_back(flags.bits(), std::string(description));
}

void RecordingCommandHost::tell(CommandNotice notice) {
  messages.emplace_back(std::move(notice.caption), std::move(notice.text));
}

// Resets only what was recorded; the pointers to project, layout and selection and the menu flag
// keep their values.
void RecordingCommandHost::clear() {
  modified = 0;
  hints.clear();
  messages.clear();
}

namespace {

// The lines of one dump missing from the other, for a readable failure.
std::string dump_difference(const std::string& expected, const std::string& actual) {
  // A line counts once its newline is found: "a\nb\n" gives a and b, and text after the last
  // newline is not collected.
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  };
  const std::vector<std::string> want = lines_of(expected);
  const std::vector<std::string> got = lines_of(actual);
  // Lines are looked up by presence, not by position or number of repeats. For "a\nb\n" expected
  // and "a\nc\n" found, the result is "- b" and "+ c", each on its own line; an empty result means
  // that neither side has a line the other lacks.
  std::string text;
  for (const std::string& line : want) {
    if (std::find(got.begin(), got.end(), line) == got.end()) {
      text += "- " + line + "\n";
    }
  }
  for (const std::string& line : got) {
    if (std::find(want.begin(), want.end(), line) == want.end()) {
      text += "+ " + line + "\n";
    }
  }
  return text;
}

} // namespace

std::string expect_exact_undo_redo(CommandTestProject& project, wxCommand& command) {
  const std::string before = project.dump();
  EXPECT_TRUE(command.Do());
  const std::string after = project.dump();
  // A command that changes nothing fails here, so cases without an effect need their own test. The
  // expectations are not fatal, and the later steps run even after a failure. The command is left
  // in its done state, which callers rely on when they check results afterwards.
  EXPECT_NE(after, before);
  EXPECT_TRUE(command.Undo());
  EXPECT_EQ(dump_difference(before, project.dump()), "") << "after Undo";
  EXPECT_TRUE(command.Do());
  EXPECT_EQ(dump_difference(after, project.dump()), "") << "after Redo";
  return after;
}

void expect_do_undo_redo_hints(const CommandTestProject& project, std::int32_t flags, std::string_view stem) {
  const std::string text(stem);
  const std::vector<std::pair<std::int32_t, std::string>> expected = {
      {flags, text + " do"}, {flags, text + " undo"}, {flags, text + " do"}};
  // The whole list is compared, so the host must have no earlier hints, and the command must send
  // exactly one for each step. Commands that send more compare against their own list.
  EXPECT_EQ(project.host.hints, expected);
}

void select_with_focused_column(CommandTestProject& project, std::initializer_list<const char*> ids,
                                const ColumnDataTag& column) {
  for (const char* id : ids) {
    project.selection.add(project.activity(id));
  }
  // Needs at least one id, since the first is dereferenced for the focus.
  project.selection.setFocused(project.activity(*ids.begin()));
  project.selection.setFocusedColumn(column);
}

std::vector<std::string> link_texts_of(const CommandTestProject& project, const char* id) {
  std::vector<std::string> texts;
  const Activity* const targets[] = {project.activity(id)};
  for (const Relationship& r : project.storepoint->relationshipsOf(targets)) {
    // The lag is left out, so links that differ only in lag give the same text.
    texts.push_back(r.predecessor()->getId() + " " + std::string(relationship_type_code(r.type())) + " " +
                    r.successor()->getId());
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The project itself uses 1 to 8 for activities, 101 to 105 for codes, and 110, 120, 121, 130 and
// 131. A test that adds an object has to pick another number.
boost::uuids::uuid command_test_uuid(unsigned char n) { return tvx::testing::uuid_ending(n); }

namespace {

struct CommandTestActivity {
  const char* id;
  ActivityType type;
  int duration;
};

// The row order fixes the UUIDs: A1000 gets number 1 and A1070 number 8. Inserting a row in the
// middle would shift those after it.
constexpr CommandTestActivity command_test_activities[] = {
    {"A1000", ActivityType::Task, 5},          {"A1010", ActivityType::Task, 3},
    {"A1020", ActivityType::Task, 4},          {"M1030", ActivityType::StartMilestone, 0},
    {"F1040", ActivityType::FinishMilestone, 0}, {"H1050", ActivityType::Hammock, 0},
    {"FL1060", ActivityType::FinishFlag, 0},   {"A1070", ActivityType::Task, 2},
};

} // namespace

// The clock is declared before the project, so it is set to a fixed time before the project is
// constructed.
CommandTestProject::CommandTestProject() : clock(tvx::testing::monday) {
  using tvx::testing::days;
  storepoint = project.createStorepoint("Planned", true);
  unsigned char n = 1;
  for (const CommandTestActivity& row : command_test_activities) {
    Activity activity(row.id, command_test_uuid(n++), storepoint);
    activity.setType(row.type);
    // Rows with duration 0 keep the durations a new activity starts with.
    if (row.duration > 0) {
      activity.setOriginalDurationValue(days(row.duration));
      activity.setRemainingDuration(days(row.duration));
    }
    Activity* stored = storepoint->createActivity(std::move(activity));
    EXPECT_NE(stored, nullptr) << row.id;
  }
  // The clear cells test removes this calendar by the same name to make an Undo fail.
  activity("A1070")->setCalendar(storepoint->getCalendar("7 Day"));

  struct Link {
    const char* from;
    const char* to;
    RelationshipType type;
    int lag;
  };
  const Link links[] = {{"A1000", "A1010", tvx::testing::FS, 2}, {"A1010", "A1020", tvx::testing::SS, 0},
                        {"A1020", "F1040", tvx::testing::FF, 1}, {"M1030", "A1000", tvx::testing::SS, 0},
                        {"A1000", "H1050", tvx::testing::FS, 0}, {"A1020", "FL1060", tvx::testing::FF, 0}};
  // Both ends are looked up by ID, so the activities must already be stored.
  for (const Link& link : links) {
    EXPECT_EQ(storepoint->createRelationship(
                  Relationship(activity(link.from), activity(link.to), link.type, days(link.lag), false), true),
              4)
        << link.from << " to " << link.to;
  }

  phase = command_test_uuid(101);
  design = command_test_uuid(102);
  build = command_test_uuid(103);
  ActivityCode phase_code("Phase", phase);
  phase_code.addValue(ActivityCodeValue("Design", design));
  phase_code.addValue(ActivityCodeValue("Build", build));
  storepoint->addActivityCode(phase_code);
  ActivityCode area("Area", command_test_uuid(104));
  area.addValue(ActivityCodeValue("North", command_test_uuid(105)));
  storepoint->addActivityCode(area);
  storepoint->assignCode(activity("A1000")->getUuid(), phase, design);
  storepoint->assignCode(activity("A1000")->getUuid(), command_test_uuid(104), command_test_uuid(105));
  storepoint->assignCode(activity("A1010")->getUuid(), phase, build);

  const UserDefinedField note("Note", UserDefinedFieldType::Text, command_test_uuid(110));
  storepoint->addUserDefinedField(note);
  activity("A1000")->setUserDefinedValue(note.uuid(), std::string("first"));

  auto crew = std::make_shared<Resource>("Crew");
  storepoint->resources().addResource(crew);
  storepoint->resources().addAssignment(ResourceAssignment{activity("A1000")->getUuid(), crew,
                                                           ResourceAssignment::FixedType::Total, 2.0});
  storepoint->resources().addAssignment(ResourceAssignment{activity("A1010")->getUuid(), crew,
                                                           ResourceAssignment::FixedType::Total, 1.0});

  labour = command_test_uuid(120);
  site = command_test_uuid(121);
  // The tree is put together in local objects, innermost account first, and reaches the storepoint
  // through setCostAccounts.
  CostAccount root = storepoint->costAccounts();
  CostAccount labour_account("Labour", labour);
  labour_account.addChild(CostAccount("Site", site));
  root.addChild(labour_account);
  storepoint->setCostAccounts(root);
  Activity* a1010 = activity("A1010");
  a1010->setCostAccount(labour);

  auto gantt_layout = std::make_unique<GanttLayout>(command_test_uuid(130), "Gantt");
  gantt_layout->setStorepoint(storepoint);
  // The project takes over the layout, leaving the local pointer empty; the member keeps the
  // pointer that addLayout returns and owns nothing.
  gantt = static_cast<GanttLayout*>(project.addLayout(std::move(gantt_layout)));
  gantt->revealActivity(activity("A1020")->getUuid());
  auto network_layout = std::make_unique<NetworkLayout>(command_test_uuid(131), "Network");
  network_layout->setStorepoint(storepoint);
  network = static_cast<NetworkLayout*>(project.addLayout(std::move(network_layout)));
  network->setActivityLine(activity("A1000")->getUuid(), 2);
  network->setActivityLine(activity("A1010")->getUuid(), 3);
  NodeDateOptions shown;
  shown.shown = true;
  network->setStartNodeDate("A1000", shown);
  network->setFinishNodeDate("A1010", shown);

  selection.setStorepoint(storepoint);
  // The host points at members of this same object. A copied or moved project would leave its host
  // pointing at the old one.
  host.project_ = &project;
  host.layout_ = gantt;
  host.selection_ = &selection;
}

// Looks up the current ID, so after a command has changed an ID the old one gives null.
Activity* CommandTestProject::activity(std::string_view id) const { return storepoint->findActivityById(id); }

std::string CommandTestProject::dump() const { return tvx::testing::storepoint_dump(project, *storepoint); }

} // namespace tvx::app::testing
