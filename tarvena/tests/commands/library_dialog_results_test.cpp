// The results of the resource library and cost accounts dialogs, as their
// callers hand them to the real commands: one Undo restores the storepoint,
// Redo applies the edits again.

#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/cost_account_manip_command.hpp"
#include "tvx/app/commands/resources_manip_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dataview/code_library_model.hpp"
#include "tvx/ui/wx/dataview/cost_account_model.hpp"
#include "tvx/ui/wx/dialogs/code_import.hpp"
#include "tvx/ui/wx/dialogs/cost_account_edits.hpp"
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include <gtest/gtest.h>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

TEST(LibraryDialogResults, ResourceLibraryEditsThroughTheCommand) {
  CommandTestProject p;
  auto& library = p.storepoint->resources();
  library.addResource(std::make_shared<Resource>("Crane"));
  ui::wx::ResourceLibraryEdits edits(*p.storepoint);
  // Rename Crew to Crane 2 and delete Crane; a new resource takes the name
  // Crew only after the command has renamed the old one, so it is refused
  // in the dialog and a free name is used instead.
  const auto crew = library.getResourceByName("Crew", true);
  auto renamed = std::make_shared<Resource>(*crew);
  renamed->setName("Crane 2");
  ASSERT_TRUE(edits.edit(crew, renamed));
  EXPECT_EQ(edits.namesInUse().count("Crew"), 1u);
  edits.remove({library.getResourceByName("Crane", true)});
  edits.add(std::make_shared<Resource>("Hoist"));
  // Create from Code on Phase: Design and Build, with assignments.
  ASSERT_TRUE(edits.createFromCode(0));
  ASSERT_TRUE(edits.hasChanges());
  const auto assignments = edits.pendingAssignments().size();
  EXPECT_GT(assignments, 0u);

  ResourcesManipCommand command(&p.host, p.storepoint, edits.addedResources(), edits.deletedResources(),
                                edits.editedResources());
  command.setNewAssignments(edits.takePendingAssignments());
  testing::expect_exact_undo_redo(p, command);
  EXPECT_EQ(library.getResourceByName("Crane", true), nullptr);
  EXPECT_EQ(library.getResourceByName("Crane 2", true), crew) << "edited in place";
  EXPECT_NE(library.getResourceByName("Hoist", true), nullptr);
  const auto design = library.getResourceByName("Design", true);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(library.assignmentsOf(design).size() + library.assignmentsOf(library.getResourceByName("Build", true)).size(),
            assignments);
}

TEST(LibraryDialogResults, CostAccountDeletionsThroughTheCommand) {
  CommandTestProject p;
  p.activity("A1000")->setCostAccount(p.site);
  const auto root = p.storepoint->costAccounts().uuid();
  auto* model = new ui::wx::CostAccountModel(p.storepoint->costAccounts(), p.storepoint,
                                             p.project.costToDateCalculation());
  // Add an account under the root, delete Site onto Labour, then Labour onto
  // the new account: Site's and Labour's activities end in the new account.
  const boost::uuids::uuid plant = testing::command_test_uuid(130);
  ASSERT_TRUE(model->addCostAccount(root, CostAccount("Plant", plant)).IsOk());
  ui::wx::CostAccountReassignments pairs;
  ui::wx::record_cost_account_reassignments(pairs, model->removeCostAccount(p.site), p.labour);
  ui::wx::record_cost_account_reassignments(pairs, model->removeCostAccount(p.labour), plant);
  EXPECT_EQ(pairs, (ui::wx::CostAccountReassignments{{p.site, plant}, {p.labour, plant}}));
  CostAccountManipCommand command(&p.host, *p.storepoint, model->takeRoot(), pairs);
  model->DecRef();
  testing::expect_exact_undo_redo(p, command);
  EXPECT_EQ(p.activity("A1000")->getCostAccount(), plant);
  EXPECT_EQ(p.activity("A1010")->getCostAccount(), plant);
  EXPECT_EQ(p.storepoint->costAccounts().children().size(), 1u);
}

TEST(LibraryDialogResults, CodeLibraryEditsThroughTheCommand) {
  CommandTestProject p;
  auto* model = new ui::wx::CodeLibraryModel(p.storepoint->activityCodes(), p.storepoint->codeValueUsageCounts(),
                                             nullptr);
  // Build goes (A1010 loses its value), Phase moves down, a value and the
  // Color code come in.
  model->deleteValue(p.phase, p.build);
  model->moveCodeDown(p.phase);
  ASSERT_TRUE(model->appendValue(p.phase, ActivityCodeValue("Test", generate_uuid())).IsOk());
  model->mergeCodes({ui::wx::material_color_code()});
  ActivityCodesManipCommand command(&p.host, *p.storepoint, model->codes());
  model->DecRef();
  testing::expect_exact_undo_redo(p, command);
  ASSERT_EQ(p.storepoint->activityCodes().size(), 3u);
  EXPECT_EQ(p.storepoint->activityCodes()[1].uuid(), p.phase);
  EXPECT_EQ(p.storepoint->activityCodes()[2].name(), "Color");
  EXPECT_FALSE(p.storepoint->getActivityCode(p.phase)->getValue(p.build));
}

} // namespace
} // namespace tvx::app
