// The Tools menu's commands: the spelling run, the filters and reports
// dialogs, and the imports and exports, which the main frame and the
// document carry out.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/main_frame_of.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/view/filter_adoption.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/view/spelling_run.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <wx/cmdproc.h>
#include <wx/msgdlg.h>

#include <variant>
#include <vector>

namespace tvx::app {
namespace {

// An import item: the main frame runs the whole import.
void run_tools_import(CommandContext& context, std::string_view words,
                      void (MainTarvenaFrame::*import)(wxCommandEvent&), wxCommandEvent& event) {
  TVX_LOG_INFO("Entering Tools > {}", words);
  // Without a main frame the import is skipped and the two log lines are still written. The member
  // function pointer lets one helper serve the imports that have a handler of their own in the
  // frame.
  if (MainTarvenaFrame* main = main_frame_of(context)) {
    (main->*import)(event);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

// An item of the table of import formats: the main frame runs the import.
void run_tools_import(CommandContext& context, std::string_view words, ImportKind kind) {
  TVX_LOG_INFO("Entering Tools > {}", words);
  // This overload is chosen when the last argument is an ImportKind instead of a frame method and
  // an event. A missing main frame again leaves just the log lines.
  if (MainTarvenaFrame* main = main_frame_of(context)) {
    main->importFile(kind);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

// An export item: the document asks for the file and writes it.
template <typename Export> void run_tools_export(CommandContext& context, std::string_view words, Export&& run) {
  TVX_LOG_INFO("Entering Tools > {}", words);
  // The callable runs with a document that is known to exist, so the export lambdas below take a
  // reference and need no null check.
  if (ProjectDocument* document = context.document()) {
    run(*document);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

} // namespace

// Formats with an ImportKind go through the frame's importFile; adding one takes a new kind and a
// wrapper like this.
void tools_import_xer(CommandContext& context, wxCommandEvent&) {
  run_tools_import(context, "Import XER", ImportKind::Xer);
}
// P3 and Suretrak have their own frame methods, which take the menu event, so it is passed through
// here instead of being dropped.
void tools_import_p3(CommandContext& context, wxCommandEvent& event) {
  run_tools_import(context, "Import P3", &MainTarvenaFrame::importP3, event);
}
void tools_import_sure_trak(CommandContext& context, wxCommandEvent& event) {
  run_tools_import(context, "Import Suretrak", &MainTarvenaFrame::importSureTrak, event);
}
void tools_import_ms_project_xml(CommandContext& context, wxCommandEvent&) {
  run_tools_import(context, "Import MSXML", ImportKind::MicrosoftProjectXml);
}
void tools_import_mpx(CommandContext& context, wxCommandEvent&) {
  run_tools_import(context, "Import MPX", ImportKind::Mpx);
}
void tools_import_excel(CommandContext& context, wxCommandEvent&) {
  run_tools_import(context, "Import Excel", ImportKind::Excel);
}
void tools_import_csv(CommandContext& context, wxCommandEvent&) {
  run_tools_import(context, "Import CSV", ImportKind::Csv);
}

void tools_export_sdef(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export SDEF", [](ProjectDocument& document) { document.onExportSdef(); });
}
void tools_export_xer(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export XER", [](ProjectDocument& document) { document.onExportXer(); });
}
// XML and MPX share one document method and differ in its flag: true here, false for MPX. Swapping
// the two would make each item run the other's export.
void tools_export_ms_project_xml(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export XML", [](ProjectDocument& document) { document.onExportMicrosoftProject(true); });
}
void tools_export_mpx(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export MPX", [](ProjectDocument& document) { document.onExportMicrosoftProject(false); });
}
void tools_export_excel(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export Excel", [](ProjectDocument& document) { document.onExportExcel(); });
}
void tools_export_csv(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export CSV", [](ProjectDocument& document) { document.onExportCsv(); });
}
void tools_export_relationships(CommandContext& context, wxCommandEvent&) {
  run_tools_export(context, "Export Relationships",
                   [](ProjectDocument& document) { document.onExportRelationships(); });
}

void tools_filters(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Filters");
  if (Project* shown = context.project()) {
    if (std::optional<FiltersChoice> chosen =
            context.dialogs().filters(context.dialogParent(), *shown, context.activeLayout())) {
      // The project's filters are replaced first, because the active filters set below are bound
      // to the project's new filters. In the other order they would be bound to filters about to
      // be replaced.
      shown->replaceFilters(chosen->filters);
      for (auto& [layout, entries] : chosen->active_filters) {
        // The choice names layouts by pointer, and one may no longer belong to the project. The
        // pointer is compared with the owned ones and used only after a match. The lambda copies
        // it by name because a structured binding cannot be captured directly in older C++
        // standards.
        const bool present = std::any_of(shown->layouts().begin(), shown->layouts().end(),
                                         [layout = layout](const auto& owned) { return owned.get() == layout; });
        if (present) {
          layout->setActiveFilters(rebind_active_filters(*shown, entries));
        }
      }
      // Sent once after the loop, so the views reorganize when the layouts have their new active
      // filters, not after each one.
      context.changedWithoutUndo(ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI |
                                     ProjectViewUpdateHints::RefreshAllWindows,
                                 "changing filters");
    }
  }
  TVX_LOG_INFO("Leaving Tools > Filters");
}

void tools_reports(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Reports");
  if (Project* shown = context.project()) {
    // Reports are left to the dialog; nothing is marked as changed and no view update is sent
    // afterwards.
    context.dialogs().reports(context.dialogParent(), *shown, context.activeLayout());
  }
  TVX_LOG_INFO("Leaving Tools > Reports");
}

void tools_spell_checker(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Spell Checker");
  // The provider itself may be unset, so it is tested before it is called. An unset provider and
  // one that returns null both lead to the message below.
  spelling::SpellingEngine* engine = context.dialogs().spellingEngine ? context.dialogs().spellingEngine() : nullptr;
  if (engine == nullptr) {
    wxMessageBox(wxASCII_STR("There was a problem initializing the spell check engine\nMake sure the dictionaries "
                             "are installed"),
                 wxASCII_STR("Spell Checker"), wxOK | wxICON_ERROR, context.dialogParent());
    TVX_LOG_INFO("Leaving Tools > Spell Checker");
    return;
  }
  // The callback selects whichever activity is stored in the spelling state when it is called, not
  // when it is made. The checking step below keeps that state up to date, so the two work as a
  // pair.
  std::unique_ptr<SpellingRunInterface> dialog =
      context.dialogs().spellingDialog(context.dialogParent(), *engine, [&context] {
        context.selectSpellCheckActivity(context.state().spelling.activity);
      });
  // Reset for each run, so a run that was cancelled earlier does not count against this one.
  context.state().spelling.cancelled = false;
  auto* gantt = dynamic_cast<GanttWindow*>(context.activeChart());
  // The run takes its activities from the rows of a Gantt chart, so another kind of chart ends it
  // here without a message.
  if (gantt == nullptr || dialog == nullptr) {
    TVX_LOG_INFO("Leaving Tools > Spell Checker");
    return;
  }
  // The rows at the start of the run, each activity once.
  std::vector<Activity*> activities;
  for (const auto& row : gantt->currentModel().rows) {
    // Rows are variants; group headings and other kinds are passed over, as are activity rows
    // without an activity. The pointers are gathered before the run, so the list stays the same
    // even if a correction changes which rows the chart shows.
    if (const auto* line = std::get_if<render::GanttActivityRow>(&row); line != nullptr && line->activity != nullptr) {
      activities.push_back(const_cast<Activity*>(line->activity));
    }
  }
  SpellingRunSteps steps;
  // Stores the activity under check where the dialog's callback reads it.
  steps.checking = [&context](Activity& activity) { context.state().spelling.activity = &activity; };
  // Each call submits one command with the activity before and after the change, so corrections
  // can be undone one call at a time.
  steps.submit = [&context](const Activity& stored, const Activity& changed) {
    context.submit(std::make_unique<ActivityManipCommand>(stored, changed, &context));
  };
  // The run returns true when it got to the end, so the result is negated for the cancelled flag.
  context.state().spelling.cancelled = !run_spelling_check(activities, *engine, *dialog, steps);
  // The dialog is destroyed before the closing message, so the message does not appear on top of a
  // finished dialog.
  dialog.reset();
  if (!context.state().spelling.cancelled) {
    wxMessageBox(wxASCII_STR("Spelling check finished."), wxASCII_STR("Message"), wxOK | wxCENTRE,
                 context.dialogParent());
  }
  TVX_LOG_INFO("Leaving Tools > Spell Checker");
}

} // namespace tvx::app
