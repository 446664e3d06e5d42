#include "tvx/app/view/cancel_update_steps.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CancelUpdateSteps, TheUndosReachBackToTheLastDoneBeginUpdate) {
  struct Case {
    std::vector<std::string> done;
    std::optional<std::size_t> undos;
  };
  const Case cases[] = {
      // Begin, two edits: the edits and Begin Update.
      {{"Edit A", "Begin Update", "Edit B", "Edit C"}, 3},
      // The list starts again at every Begin Update command.
      {{"Begin Update", "End Update", "Begin Update", "Edit"}, 2},
      // An undone edit is not among the done commands.
      {{"Begin Update", "Edit"}, 2},
      {{"Begin Update"}, 1},
      {{"Edit", "End Update"}, std::nullopt},
      {{}, std::nullopt},
      // Names are compared exactly.
      {{"begin update", "Edit"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::cancel_update_undo_count(c.done), c.undos) << c.done.size();
  }
}

} // namespace
