#include "tvx/app/edit_menu_command_processor.hpp"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tvx::app::EditMenuCommandProcessor;

class NamedCommand : public wxCommand {
public:
  explicit NamedCommand(const wxString& name) : wxCommand(true, name) {}
  bool Do() override { return true; }
  bool Undo() override { return true; }
};

struct EditMenu {
  EditMenu() {
    menu.Append(wxID_UNDO, "&Undo");
    menu.Append(wxID_REDO, "&Redo");
  }
  wxString label(int id) const { return menu.FindItem(id)->GetItemLabel(); }
  bool enabled(int id) const { return menu.FindItem(id)->IsEnabled(); }
  wxMenu menu;
};

// Each step done to the program's processor and to the toolkit's own, each
// writing its Edit menu: after the step and after every later update-UI
// call, the two menus must read the same, whether the items changed or
// were already right (or were written by someone else in between).
TEST(EditMenuCommandProcessor, TheUndoAndRedoItemsReadAsTheToolkitsProcessorWritesThem) {
  EditMenuCommandProcessor ours;
  wxCommandProcessor toolkits;
  EditMenu oursMenu;
  EditMenu toolkitsMenu;
  ours.SetEditMenu(&oursMenu.menu);
  toolkits.SetEditMenu(&toolkitsMenu.menu);
  struct Step {
    std::string name;
    std::function<void(wxCommandProcessor&, wxMenu&)> apply;
  };
  const std::vector<Step> steps{
      {"nothing done yet", [](wxCommandProcessor& p, wxMenu&) { p.SetMenuStrings(); }},
      {"a command submitted", [](wxCommandProcessor& p, wxMenu&) { p.Submit(new NamedCommand("Change Duration")); }},
      {"a second", [](wxCommandProcessor& p, wxMenu&) { p.Submit(new NamedCommand("Delete Activity")); }},
      {"one undone", [](wxCommandProcessor& p, wxMenu&) { p.Undo(); }},
      {"both undone", [](wxCommandProcessor& p, wxMenu&) { p.Undo(); }},
      {"one redone", [](wxCommandProcessor& p, wxMenu&) { p.Redo(); }},
      {"an item written by another",
       [](wxCommandProcessor& p, wxMenu& menu) {
         menu.SetLabel(wxID_UNDO, "Stale");
         menu.Enable(wxID_REDO, true);
         p.SetMenuStrings();
       }},
      {"the commands cleared", [](wxCommandProcessor& p, wxMenu&) { p.ClearCommands(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply(ours, oursMenu.menu);
    step.apply(toolkits, toolkitsMenu.menu);
    for (int update = 0; update < 2; ++update) {
      for (const int id : {wxID_UNDO, wxID_REDO}) {
        EXPECT_EQ(oursMenu.label(id), toolkitsMenu.label(id));
        EXPECT_EQ(oursMenu.enabled(id), toolkitsMenu.enabled(id));
      }
      ours.SetMenuStrings();
      toolkits.SetMenuStrings();
    }
  }
  EXPECT_EQ(oursMenu.label(wxID_UNDO), toolkits.GetUndoMenuLabel());
}

} // namespace
