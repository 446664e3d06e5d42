#pragma once

// The small project every command test edits, and the recording host the
// commands run through: modified count, hints, messages and their answers.

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <wx/defs.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class wxCommand;

namespace tvx {
class GanttLayout;
class NetworkLayout;
} // namespace tvx

namespace tvx::app::testing {

class RecordingCommandHost : public CommandHost {
public:
  Project* project() override { return project_; }
  Layout* activeLayout() override { return layout_; }
  void deferUpdates() override {}
  void flushPendingUpdate() override {}
  void documentChanged(ui::wx::ViewUpdateFlags flags, std::string_view description) override;
  ActivitySelection* activeSelection() override { return selection_; }
  void tell(CommandNotice notice) override;
  void enterUpdateModeMenus() override { updateModeMenus = true; }
  void leaveUpdateModeMenus() override { updateModeMenus = false; }
  void syncActivityCodes(bool) override {}
  void refitPanes() override {}
  void rebuildUserDefinedFields() override {}

  // What the host saw since the last clear.
  void clear();

  Project* project_ = nullptr;
  Layout* layout_ = nullptr;
  ActivitySelection* selection_ = nullptr;
  int modified = 0;
  std::vector<std::pair<std::int32_t, std::string>> hints;
  // (caption, message) of each notice told.
  std::vector<std::pair<std::string, std::string>> messages;
  // Whether the menus were last switched to update mode.
  bool updateModeMenus = false;
};

// Tasks A1000, A1010, A1020 and A1070 (own calendar "7 Day"), start
// milestone M1030, finish milestone F1040, hammock H1050, finish flag
// FL1060; links A1000 =FS+2> A1010 =SS> A1020 =FF+1> F1040, M1030 =SS>
// A1000, A1000 =FS> H1050, A1020 =FF> FL1060 (A1020 to A1000 would close a
// loop); codes Phase (Design, Build) and Area (North) assigned to A1000 and
// A1010; a text field "Note" with a value on A1000; resource Crew assigned
// to A1000 and A1010; cost accounts Labour > Site with A1010 in Labour; a
// Gantt layout revealing A1020 and a network layout with lines and a node
// date. The host shows the Gantt layout and its selection.
class CommandTestProject {
public:
  CommandTestProject();

  Activity* activity(std::string_view id) const;
  std::string dump() const;

  tvx::testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout* gantt = nullptr;
  NetworkLayout* network = nullptr;
  ActivitySelection selection;
  RecordingCommandHost host;
  boost::uuids::uuid phase{};
  boost::uuids::uuid design{};
  boost::uuids::uuid build{};
  boost::uuids::uuid labour{};
  boost::uuids::uuid site{};
};

// Does the command (expecting success), then checks that Undo gives back
// the dump taken before and Redo the dump taken after Do. Returns the dump
// after Do.
std::string expect_exact_undo_redo(CommandTestProject& project, wxCommand& command);

// Checks that the host saw the hints of Do, Undo and Redo: the flags with
// "{stem} do", "{stem} undo" and "{stem} do".
void expect_do_undo_redo_hints(const CommandTestProject& project, std::int32_t flags, std::string_view stem);

// Selects the activities with the first one focused, and focuses the
// column.
void select_with_focused_column(CommandTestProject& project, std::initializer_list<const char*> ids,
                                const ColumnDataTag& column);

// The links touching an activity as "pred type succ" texts, sorted.
std::vector<std::string> link_texts_of(const CommandTestProject& project, const char* id);

// The UUID of activity number n of the project (fixed, for readable tables).
boost::uuids::uuid command_test_uuid(unsigned char n);

} // namespace tvx::app::testing
