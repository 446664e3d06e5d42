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

} // namespace

bool ProjectView::createInfoMenu() {
  info_menu_ = append_menu_rows(new wxMenu, info_menu_rows);
  return true;
}

SpellCheckHooks ProjectView::spellCheckHooks() {
  SpellCheckHooks hooks;
  hooks.cancelled = &state_.spelling.cancelled;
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
    return wxString::FromUTF8(engine->checkText(text.utf8_string(), *dialog, &state_.spelling.cancelled));
  };
  return hooks;
}






} // namespace tvx::app
