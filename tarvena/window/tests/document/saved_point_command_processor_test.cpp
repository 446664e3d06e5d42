#include "tvx/app/saved_point_command_processor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tvx::app::SavedPointCommandProcessor;

// Changes the document in Do and Undo as the program's commands do (through
// the document's modified mark), failing its Do when asked.
class ChangingCommand : public wxCommand {
public:
  ChangingCommand(SavedPointCommandProcessor& processor, bool succeeds)
      : wxCommand(true, "Change"), processor_(processor), succeeds_(succeeds) {}
  bool Do() override {
    processor_.noteChange();
    if (throws_) {
      throw std::runtime_error("failed part way");
    }
    return succeeds_;
  }
  ChangingCommand& throwing() {
    throws_ = true;
    return *this;
  }
  bool Undo() override {
    processor_.noteChange();
    return true;
  }

private:
  SavedPointCommandProcessor& processor_;
  bool succeeds_;
  bool throws_ = false;
};

struct SavedPointCase {
  const char* name;
  // e: a command done, u: undo, r: redo, s: saved, x: a change outside the
  // stack, n: a command done but not kept, f: a command failing part way,
  // c: the stack cleared, t: a command throwing part way.
  std::string steps;
  // After each step, M: modified, -: as saved.
  std::string modified;
};

TEST(SavedPointCommandProcessor, TheDocumentIsModifiedExactlyWhereItDiffersFromItsSavedFile) {
  const std::vector<SavedPointCase> cases = {
      {"undo back to the opened state", "eeuu", "MMM-"},
      {"redo past it again", "eurr", "M-MM"},
      {"undo past a save", "esu", "M-M"},
      {"undo past a save and redo back to it", "eesuur", "MM-MMM"},
      {"and redo back to the save", "eesuurr", "MM-MMM-"},
      {"saved with every command undone", "eusru", "M--M-"},
      {"saved with every command undone, back again", "eeuusrruu", "MMM--MMM-"},
      {"a change outside the stack stays until saved", "exuur", "MMMMM"},
      {"saved after it, the stack counts again", "exsue", "MM-MM"},
      {"saved after it, undone and redone", "exsur", "MM-M-"},
      {"a kept-out command stays until saved", "enu", "MMM"},
      {"a command failing part way stays", "feu", "MMM"},
      {"a command throwing part way where saved", "t", "M"},
      {"and after a save and undo", "esut", "M-MM"},
      {"the saved commands dropped for a new one", "esuee", "M-MMM"},
      {"undone after the saved ones were dropped", "esueuu", "M-MMMM"},
      {"cleared where saved", "esc", "M--"},
      {"cleared elsewhere", "ec", "MM"},
      {"cleared elsewhere, then saved", "ecs", "MM-"},
  };
  for (const SavedPointCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> shown;
    SavedPointCommandProcessor processor([&](bool modified) { shown = modified; });
    std::string modified;
    for (const char step : c.steps) {
      shown.reset();
      switch (step) {
      case 'e':
        processor.Submit(new ChangingCommand(processor, true));
        break;
      case 'u':
        processor.Undo();
        break;
      case 'r':
        processor.Redo();
        break;
      case 's':
        processor.markSaved();
        break;
      case 'x':
        processor.noteChange();
        break;
      case 'n':
        processor.Submit(new ChangingCommand(processor, true), false);
        break;
      case 'f':
        EXPECT_FALSE(processor.Submit(new ChangingCommand(processor, false)));
        break;
      case 'c':
        processor.ClearCommands();
        break;
      case 't':
        EXPECT_THROW(processor.Submit(&(new ChangingCommand(processor, true))->throwing()), std::runtime_error);
        break;
      }
      // Every step of the stack tells the document what it now is.
      if (shown) {
        EXPECT_EQ(*shown, processor.IsDirty()) << "after step " << modified.size();
      } else {
        EXPECT_TRUE(std::string("sxc").find(step) != std::string::npos) << step << " told nothing";
      }
      modified += processor.IsDirty() ? 'M' : '-';
    }
    EXPECT_EQ(modified, c.modified);
  }
}

} // namespace
