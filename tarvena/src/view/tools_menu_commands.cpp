// The Tools menu's commands: the spelling run, the filters and reports
// dialogs, and the imports and exports, which the main frame and the
// document carry out.

#include "tvx/app/project_view.hpp"

#include "tvx/app/project_frame.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/view/filter_adoption.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/view/project_view_update_hints.hpp"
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
void run_tools_import(ProjectView& view, std::string_view words, void (MainTarvenaFrame::*import)(wxCommandEvent&),
                      wxCommandEvent& event) {
  // The member pointer lets imports with a handler of their own share this frame of log lines; the
  // menu event is passed on because those handlers take one.
  TVX_LOG_INFO("Entering Tools > {}", words);
  // A view without a main frame imports nothing, but both log lines are still written.
  if (MainTarvenaFrame* main = mainFrameOfView(view)) {
    (main->*import)(event);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

// An item of the table of import formats: the main frame runs the import.
void run_tools_import(ProjectView& view, std::string_view words, ImportKind kind) {
  TVX_LOG_INFO("Entering Tools > {}", words);
  // Here the kind alone selects the format, so no event is needed and a further format needs only
  // another ImportKind.
  if (MainTarvenaFrame* main = mainFrameOfView(view)) {
    main->importFile(kind);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

// An export item: the document asks for the file and writes it.
template <typename Export>
void run_tools_export(ProjectView& view, std::string_view words, Export&& run) {
  TVX_LOG_INFO("Entering Tools > {}", words);
  // The cast gives null both for a view without a document and for a document of another type; the
  // export is then skipped.
  if (auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument())) {
    run(*document);
  }
  TVX_LOG_INFO("Leaving Tools > {}", words);
}

} // namespace

// The words serve only the log; what is imported depends on the kind or the handler passed after
// them.
void ProjectView::onToolsImportXer(wxCommandEvent&) { run_tools_import(*this, "Import XER", ImportKind::Xer); }
// P3 and SureTrak go through handlers of the main frame and not through ImportKind, which is why
// these two pass their event on.
void ProjectView::onToolsImportP3(wxCommandEvent& event) {
  run_tools_import(*this, "Import P3", &MainTarvenaFrame::importP3, event);
}
void ProjectView::onToolsImportSureTrak(wxCommandEvent& event) {
  run_tools_import(*this, "Import Suretrak", &MainTarvenaFrame::importSureTrak, event);
}
void ProjectView::onToolsImportMsProjectXml(wxCommandEvent&) {
  run_tools_import(*this, "Import MSXML", ImportKind::MicrosoftProjectXml);
}
void ProjectView::onToolsImportMpx(wxCommandEvent&) { run_tools_import(*this, "Import MPX", ImportKind::Mpx); }
void ProjectView::onToolsImportExcel(wxCommandEvent&) { run_tools_import(*this, "Import Excel", ImportKind::Excel); }
void ProjectView::onToolsImportCsv(wxCommandEvent&) { run_tools_import(*this, "Import CSV", ImportKind::Csv); }

void ProjectView::onToolsExportSdef(wxCommandEvent&) {
  run_tools_export(*this, "Export SDEF", [](ProjectDocument& document) { document.onExportSdef(); });
}
void ProjectView::onToolsExportXer(wxCommandEvent&) {
  run_tools_export(*this, "Export XER", [](ProjectDocument& document) { document.onExportXer(); });
}
// XML and MPX share one export of the document: true selects XML here, false selects MPX in the
// next handler.
void ProjectView::onToolsExportMsProjectXml(wxCommandEvent&) {
  run_tools_export(*this, "Export XML", [](ProjectDocument& document) { document.onExportMicrosoftProject(true); });
}
void ProjectView::onToolsExportMpx(wxCommandEvent&) {
  run_tools_export(*this, "Export MPX", [](ProjectDocument& document) { document.onExportMicrosoftProject(false); });
}
void ProjectView::onToolsExportExcel(wxCommandEvent&) {
  run_tools_export(*this, "Export Excel", [](ProjectDocument& document) { document.onExportExcel(); });
}
void ProjectView::onToolsExportCsv(wxCommandEvent&) {
  run_tools_export(*this, "Export CSV", [](ProjectDocument& document) { document.onExportCsv(); });
}
void ProjectView::onToolsExportRelationships(wxCommandEvent&) {
  run_tools_export(*this, "Export Relationships", [](ProjectDocument& document) { document.onExportRelationships(); });
}

// Takes over a whole new set of filters and the active filters of each layout. Cancelling the
// dialog leaves the project and the document's state untouched.
void ProjectView::onToolsFilters(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Filters");
  if (Project* shown = project()) {
    if (std::optional<FiltersChoice> chosen = dialogs_.filters(frame_, *shown, activeLayout())) {
      // The project's filters are replaced before any layout is touched, because the active
      // entries are then bound again to filters looked up in the project.
      shown->replaceFilters(chosen->filters);
      for (auto& [layout, entries] : chosen->active_filters) {
        // The dialog's layout pointer is only compared until it is found among the project's own
        // layouts, so one that is no longer there is never followed. The init capture is needed
        // because C++17 does not let a lambda capture a structured binding.
        const bool present = std::any_of(shown->layouts().begin(), shown->layouts().end(),
                                         [layout = layout](const auto& owned) { return owned.get() == layout; });
        if (present) {
          layout->setActiveFilters(rebind_active_filters(*shown, entries));
        }
      }
      // Marked and announced once, after the last layout has its new entries, so that no view
      // reorganizes with only half of them in place.
      modify();
      sendUpdateHints(ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI |
                          ProjectViewUpdateHints::RefreshAllWindows,
                      "changing filters");
    }
  }
  TVX_LOG_INFO("Leaving Tools > Filters");
}

void ProjectView::onToolsReports(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Reports");
  if (Project* shown = project()) {
    // The dialog returns nothing that is used here, and the document is not marked as changed.
    dialogs_.reports(frame_, *shown, activeLayout());
  }
  TVX_LOG_INFO("Leaving Tools > Reports");
}

// Sets up a spelling run over the activities of the active Gantt chart: the engine and dialog come
// from dialogs_, run_spelling_check() does the loop, and the two steps tie it to the view and the
// command history.
void ProjectView::onToolsSpellChecker(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Tools > Spell Checker");
  // The function that supplies the engine may be unset, and it may also return null; both end in
  // the same message.
  spelling::SpellingEngine* engine = dialogs_.spellingEngine ? dialogs_.spellingEngine() : nullptr;
  if (engine == nullptr) {
    showMessage(wxASCII_STR("There was a problem initializing the spell check engine\nMake sure the dictionaries "
                            "are installed"),
                wxASCII_STR("Spell Checker"), wxOK | wxICON_ERROR);
    TVX_LOG_INFO("Leaving Tools > Spell Checker");
    return;
  }
  // The callback reads spell_check_activity_ when it is called, not now, so it selects the
  // activity that the run has reached by then.
  std::unique_ptr<SpellingRunInterface> dialog =
      dialogs_.spellingDialog(frame_, *engine, [this] { selectSpellCheckActivity(spell_check_activity_); });
  // Cleared before the early return below, so that a cancelled earlier run does not leave its
  // mark.
  spell_check_cancelled_ = false;
  auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow());
  if (gantt == nullptr || dialog == nullptr) {
    TVX_LOG_INFO("Leaving Tools > Spell Checker");
    return;
  }
  // The rows at the start of the run, each activity once.
  std::vector<Activity*> activities;
  // The model also has rows that are no activities; these are skipped. The pointers are copied
  // into a list of their own because a submitted correction may make the chart rebuild its rows
  // during the run.
  for (const auto& row : gantt->currentModel().rows) {
    if (const auto* line = std::get_if<render::GanttActivityRow>(&row); line != nullptr && line->activity != nullptr) {
      // The model hands out const activities while the run takes plain pointers. The run itself
      // still edits only a copy, and the change goes through the command.
      activities.push_back(const_cast<Activity*>(line->activity));
    }
  }
  wxCommandProcessor* processor = GetDocument() != nullptr ? GetDocument()->GetCommandProcessor() : nullptr;
  SpellingRunSteps steps;
  // Set before each text is checked, which keeps the dialog's callback on the right activity.
  steps.checking = [this](Activity& activity) { spell_check_activity_ = &activity; };
  steps.submit = [this, processor](const Activity& stored, const Activity& changed) {
    if (processor != nullptr) {
      // The processor takes ownership of the command. Passing true stores it, so each corrected
      // description is an undo step of its own.
      processor->Submit(new ActivityManipCommand(stored, changed, this), true);
    }
  };
  // The run returns true when it got through the whole list, hence the negation.
  spell_check_cancelled_ = !run_spelling_check(activities, *engine, *dialog, steps);
  // The dialog is destroyed before the message appears, so the two are not on the screen together.
  dialog.reset();
  if (!spell_check_cancelled_) {
    showMessage(wxASCII_STR("Spelling check finished."), wxASCII_STR("Message"), wxOK | wxCENTRE);
  }
  TVX_LOG_INFO("Leaving Tools > Spell Checker");
}

} // namespace tvx::app
