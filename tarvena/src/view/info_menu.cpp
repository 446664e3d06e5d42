// The Info menu of a project frame: the editors of the active storepoint's
// libraries. Library changes become undoable commands, except the
// calendars (their dialog writes them) and a layout's bar colour code.

#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/cost_account_manip_command.hpp"
#include "tvx/app/commands/resources_manip_command.hpp"
#include "tvx/app/commands/user_defined_field_commands.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow info_menu_rows[] = {
    menu_item(cmd::InfoCodeLibrary),     menu_item(cmd::InfoCalendars),         menu_item(cmd::InfoCostAccounts),
    menu_item(cmd::InfoResourceLibrary), menu_item(cmd::InfoUserDefinedFields),
};

// Writes the leaving line however the handler ends.
class InfoCommandLog {
public:
  explicit InfoCommandLog(const char* name) : name_(name) { TVX_LOG_INFO("Entering Info > {}", name_); }
  ~InfoCommandLog() { TVX_LOG_INFO("Leaving Info > {}", name_); }
  InfoCommandLog(const InfoCommandLog&) = delete;
  InfoCommandLog& operator=(const InfoCommandLog&) = delete;

private:
  const char* name_;
};

} // namespace

bool ProjectView::createInfoMenu() {
  info_menu_ = append_menu_rows(new wxMenu, info_menu_rows);
  return true;
}

SpellCheckHooks ProjectView::makeSpellCheckHooks() {
  SpellCheckHooks hooks;
  hooks.cancelled = &spell_check_cancelled_;
  // Each callback asks the application for its engine when it runs: one
  // that finished loading while the dialog is open is used.
  hooks.available = [] {
    TarvenaApp* app = tarvena_app();
    return app != nullptr && app->spellChecker() != nullptr;
  };
  hooks.begin = [this](wxWindow* parent) {
    TarvenaApp* app = tarvena_app();
    spelling::SpellingEngine* engine = app != nullptr ? app->spellChecker() : nullptr;
    if (spell_check_dialog_ != nullptr) {
      spell_check_dialog_->Destroy();
      spell_check_dialog_ = nullptr;
    }
    if (engine != nullptr) {
      spell_check_dialog_ = new ui::wx::SpellCheckDialog(parent, engine, nullptr, 10000, "Spell Checker",
                                                         wxDefaultPosition, wxSize(267, 154));
    }
  };
  hooks.end = [this] {
    if (spell_check_dialog_ != nullptr) {
      spell_check_dialog_->Destroy();
      spell_check_dialog_ = nullptr;
    }
  };
  hooks.check = [this](const wxString& text) {
    TarvenaApp* app = tarvena_app();
    spelling::SpellingEngine* engine = app != nullptr ? app->spellChecker() : nullptr;
    auto* dialog = dynamic_cast<ui::wx::SpellCheckDialog*>(spell_check_dialog_.get());
    if (engine == nullptr || dialog == nullptr) {
      return text;
    }
    return wxString::FromUTF8(engine->checkText(text.utf8_string(), *dialog, &spell_check_cancelled_));
  };
  return hooks;
}

void ProjectView::onInfoCalendars(wxCommandEvent&) {
  const InfoCommandLog log("Calendars");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !dialogs_.calendars) {
    return;
  }
  if (dialogs_.calendars(frame_, *storepoint)) {
    changedWithoutUndo(view_update::sync | ProjectViewUpdateHints::ForceReschedule, "info > calendars");
  } else {
    TVX_LOG_INFO("User cancelled calendar changes");
  }
}

void ProjectView::onInfoCostAccounts(wxCommandEvent&) {
  const InfoCommandLog log("Cost Accounts");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || project() == nullptr || !dialogs_.costAccounts) {
    return;
  }
  if (std::optional<CostAccountEdit> edit = dialogs_.costAccounts(frame_, *project(), *layout)) {
    submit(std::make_unique<CostAccountManipCommand>(this, *storepoint, std::move(edit->tree),
                                                     std::move(edit->reassignments)));
  }
}

void ProjectView::onInfoCodeLibrary(wxCommandEvent&) {
  const InfoCommandLog log("Code Library");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !dialogs_.codeLibrary) {
    return;
  }
  Timescaling* timescaling = get_timescaling(*layout);
  std::optional<CodeLibraryEdit> edit = dialogs_.codeLibrary(frame_, *layout, timescaling, makeSpellCheckHooks());
  if (!edit) {
    return;
  }
  submit(std::make_unique<ActivityCodesManipCommand>(this, *storepoint, edit->codes));
  // The colour code is the layout's own setting, outside the command.
  if (timescaling != nullptr) {
    timescaling->color_bars_by_code = edit->barColorCode;
  }
}

void ProjectView::onInfoResourceLibrary(wxCommandEvent&) {
  const InfoCommandLog log("Resource Library");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !dialogs_.resourceLibrary) {
    return;
  }
  if (std::optional<ResourceLibraryEdit> edit = dialogs_.resourceLibrary(frame_, *layout)) {
    auto* command = new ResourcesManipCommand(this, storepoint, edit->newResources, edit->deletedResources,
                                              edit->modifiedResources);
    command->setNewAssignments(std::move(edit->newAssignments));
    submit(std::unique_ptr<wxCommand>(command));
  }
}

void ProjectView::onInfoUserDefinedFields(wxCommandEvent&) {
  const InfoCommandLog log("User Defined Fields");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || !dialogs_.userDefinedFields) {
    return;
  }
  if (std::optional<UserDefinedFieldLibrary> library = dialogs_.userDefinedFields(frame_, *storepoint)) {
    submit(std::make_unique<UdfLibraryManipCommand>(std::move(*library), this, *storepoint));
  }
}

} // namespace tvx::app
