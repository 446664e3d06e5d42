// The Info menu's commands: the editors of the active storepoint's
// libraries. Library changes become undoable commands, except the
// calendars (their dialog writes them) and a layout's bar colour code.

#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/cost_account_manip_command.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/commands/resources_manip_command.hpp"
#include "tvx/app/commands/user_defined_field_commands.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {
namespace {

// Writes the leaving line however the handler ends.
class InfoCommandLog {
public:
  // Only the pointer is kept, so the text must outlive the object. The handlers below pass string
  // literals, which do.
  explicit InfoCommandLog(const char* name) : name_(name) { TVX_LOG_INFO("Entering Info > {}", name_); }
  ~InfoCommandLog() { TVX_LOG_INFO("Leaving Info > {}", name_); }
  // A copy would write a second leaving line when it is destroyed, so copying is ruled out.
  InfoCommandLog(const InfoCommandLog&) = delete;
  InfoCommandLog& operator=(const InfoCommandLog&) = delete;

private:
  const char* name_;
};

} // namespace

void info_calendars(CommandContext& context, wxCommandEvent&) {
  // The object needs a name: an unnamed temporary would be destroyed at the end of this statement
  // and log the leaving line before any work. Being declared first, it is destroyed last, after
  // the handler's other locals.
  const InfoCommandLog log("Calendars");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // Without a storepoint or a dialog hook there is nothing to edit, and the handler returns before
  // any change. The other library handlers begin with the same kind of test.
  if (storepoint == nullptr || !context.dialogs().calendars) {
    return;
  }
  if (context.dialogs().calendars(context.dialogParent(), *storepoint)) {
    // By now the dialog has written to the storepoint, so only the views are left to inform.
    // ForceReschedule is added because activity dates depend on the calendars.
    context.changedWithoutUndo(view_update::sync | ProjectViewUpdateHints::ForceReschedule, "info > calendars");
  } else {
    TVX_LOG_INFO("User cancelled calendar changes");
  }
}

void info_cost_accounts(CommandContext& context, wxCommandEvent&) {
  const InfoCommandLog log("Cost Accounts");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // The project is tested here as well, because the dialog takes it by reference.
  if (storepoint == nullptr || context.project() == nullptr || !context.dialogs().costAccounts) {
    return;
  }
  if (std::optional<CostAccountEdit> edit =
          context.dialogs().costAccounts(context.dialogParent(), *context.project(), *layout)) {
    // The new tree and the reassignments travel in one command, so they are done and undone as one
    // step. Both are moved out, so edit must not be read after this.
    context.submit(std::make_unique<CostAccountManipCommand>(&context, *storepoint, std::move(edit->tree),
                                                             std::move(edit->reassignments)));
  }
}

void info_code_library(CommandContext& context, wxCommandEvent&) {
  const InfoCommandLog log("Code Library");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !context.dialogs().codeLibrary) {
    return;
  }
  // May be null. The dialog receives it either way, and it is tested again before the colour code
  // is written.
  Timescaling* timescaling = get_timescaling(*layout);
  std::optional<CodeLibraryEdit> edit =
      context.dialogs().codeLibrary(context.dialogParent(), *layout, timescaling, context.spellCheckHooks());
  // A cancel leaves here, before the codes or the colour code are touched.
  if (!edit) {
    return;
  }
  context.submit(std::make_unique<ActivityCodesManipCommand>(&context, *storepoint, edit->codes));
  // The colour code is the layout's own setting, outside the command.
  if (timescaling != nullptr) {
    timescaling->color_bars_by_code = edit->barColorCode;
  }
}

void info_resource_library(CommandContext& context, wxCommandEvent&) {
  const InfoCommandLog log("Resource Library");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !context.dialogs().resourceLibrary) {
    return;
  }
  if (std::optional<ResourceLibraryEdit> edit = context.dialogs().resourceLibrary(context.dialogParent(), *layout)) {
    // Held by its own type at first, because setNewAssignments is not part of wxCommand. The
    // assignments have to be set before submit, since ownership passes to the context there and
    // the pointer should not be used afterwards.
    auto* command = new ResourcesManipCommand(&context, storepoint, edit->newResources, edit->deletedResources,
                                              edit->modifiedResources);
    command->setNewAssignments(std::move(edit->newAssignments));
    context.submit(std::unique_ptr<wxCommand>(command));
  }
}

void info_user_defined_fields(CommandContext& context, wxCommandEvent&) {
  const InfoCommandLog log("User Defined Fields");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !context.dialogs().userDefinedFields) {
    return;
  }
  if (std::optional<UserDefinedFieldLibrary> library =
          context.dialogs().userDefinedFields(context.dialogParent(), *storepoint)) {
    // The dialog hands back a whole library and not a list of changes, and the command receives it
    // complete. An empty optional means no command is submitted.
    context.submit(std::make_unique<UdfLibraryManipCommand>(std::move(*library), &context, *storepoint));
  }
}

void info_wbs(CommandContext& context, wxCommandEvent&) { pending_command(context, "Info > WBS"); }

} // namespace tvx::app
