#pragma once

// The dialogs the project view's menus open, one factory each. A factory
// shows its dialog modally over the given parent and answers with the
// dialog's results, or with nothing when the dialog was cancelled; a dialog
// only collects what the user chose and the view's handler applies it (and
// submits the commands). Tests script them; the defaults show the dialog
// the program has (or log that it is not available) and answer cancel.

#include "tvx/app/commands/paste_settings.hpp"
#include "tvx/app/graph/graph_selection_dialogs.hpp"
#include "tvx/app/spell_check_hooks.hpp"
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/ui/wx/dialogs/begin_update_dlg.hpp"
#include "tvx/ui/wx/dialogs/calculations_values.hpp"
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"
#include "tvx/ui/wx/dialogs/comparison_edits.hpp"
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_choice.hpp"
#include "tvx/ui/wx/dialogs/project_info_values.hpp"
#include "tvx/ui/wx/dialogs/renumber_ids.hpp"
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class wxCommand;
class wxMenu;
class wxPrinter;
class wxPrintout;
class wxWindow;

namespace tvx {
class Activity;
class ActivityBundle;
class GanttLayout;
class Layout;
class Project;
class Resource;
class Storepoint;
class Timescaling;
} // namespace tvx

namespace tvx::app {

class CommandHost;

// What the Project Info dialog's controls hold after OK.
using ProjectInfoValues = ui::wx::ProjectInfoValues;

// The library dialogs answer with their own changes.
using CostAccountEdit = ui::wx::CostAccountChanges;
using CodeLibraryEdit = ui::wx::CodeLibraryChanges;
using ResourceLibraryEdit = ui::wx::ResourceLibraryChanges;

// The pages of the Format window.
enum class FormatPage { Timescale, Columns, Bars, Sightlines, Organization, Dates, Critical };

// The layout format window the Format menu opens; the view makes one and
// reuses it.
class FormatWindow {
public:
  virtual ~FormatWindow() = default;
  // Reloads every page from the active layout and keeps the pages that
  // suit it.
  virtual void synchronize() = 0;
  // Selects the page, or the first page when it is not shown.
  virtual void selectPage(FormatPage page) = 0;
  virtual int showModal() = 0;
};

// Schedule > Calculations and Schedule > Begin Update answer with the
// dialogs' own values.
using CalculationsChoice = ui::wx::CalculationsValues;
using BeginUpdateChoice = ui::wx::BeginUpdateChoice;

// Schedule > Compare Storepoints: the comparison window's edits with the
// chosen matching and row formatting; the handler writes them with
// ui::wx::apply_comparison_edits.
using ComparisonsChoice = ui::wx::ComparisonEdits;

// Tools > Filters: the edited filter list and, per layout, its new active
// filters (referring to the dialog's own copies).
struct FiltersChoice {
  std::vector<Filter> filters;
  std::vector<std::pair<Layout*, std::vector<ActiveFilter>>> active_filters;
};

// View > Manage Layouts.
struct LayoutRename {
  boost::uuids::uuid layout{};
  std::string name;
};
struct LayoutManagerChoice {
  // The layouts whose "Shown" box is checked, in list order.
  std::vector<boost::uuids::uuid> shown;
  // The filters of imported layouts; the added layouts' active filters
  // refer to these objects.
  std::vector<std::unique_ptr<Filter>> imported_filters;
  std::vector<std::unique_ptr<Layout>> added;
  std::vector<boost::uuids::uuid> deleted;
  std::vector<LayoutRename> renames;
};

// The spelling dialog as the spelling run sees it.
class SpellingRunInterface : public spelling::SpellingUserInterface {
public:
  // The user closed the dialog.
  virtual bool closedByUser() const = 0;
};

struct ProjectViewDialogs {
  std::function<std::optional<PasteSettings>(wxWindow* parent)> paste;
  // Builds the paste command from the clipboard's bundle and the settings;
  // null when there is nothing it can build.
  std::function<wxCommand*(ActivityBundle& bundle, const PasteSettings& settings, Layout& layout, CommandHost* host)>
      pasteCommand;
  // The new ID of each activity of the order, from the base ID the dialog
  // opens with; none when cancelled.
  std::function<std::optional<ui::wx::NewIdMap>(wxWindow* parent, const Storepoint& storepoint,
                                               const std::vector<boost::uuids::uuid>& order,
                                               const std::string& baseText)>
      renumber;
  // The activity chosen and confirmed with OK, or null.
  std::function<Activity*(wxWindow* parent, Storepoint& storepoint)> findActivity;
  std::function<std::optional<ProjectInfoValues>(wxWindow* parent, Project& project, Layout& layout)> projectInfo;
  // Edits the copy; true for OK.
  std::function<bool(wxWindow* parent, Layout& layout, PageSettings& settings)> pageLayout;
  // True when the dialog wrote the calendars into the storepoint.
  std::function<bool(wxWindow* parent, Storepoint& storepoint)> calendars;
  std::function<std::optional<CostAccountEdit>(wxWindow* parent, Project& project, Layout& layout)> costAccounts;
  std::function<std::optional<CodeLibraryEdit>(wxWindow* parent, Layout& layout, Timescaling* timescaling,
                                               SpellCheckHooks hooks)>
      codeLibrary;
  std::function<std::optional<ResourceLibraryEdit>(wxWindow* parent, Layout& layout)> resourceLibrary;
  std::function<std::optional<UserDefinedFieldLibrary>(wxWindow* parent, const Storepoint& storepoint)>
      userDefinedFields;
  std::function<std::unique_ptr<FormatWindow>(wxWindow* parent)> formatWindow;
  // Prints through the toolkit's print dialog; false when nothing printed.
  std::function<bool(wxPrinter& printer, wxWindow* parent, wxPrintout& printout)> print;
  // Opens the frame's one modeless find-and-replace dialog (nothing when
  // one is open).
  std::function<void(wxWindow* frame)> findReplace;
  // Refills the Copy Cells To submenu (item 76 + i for entry i) with the
  // columns the focused column's values can be copied to, and returns
  // them.
  std::function<std::vector<Column>(wxMenu& submenu, const GanttLayout& layout, const ColumnDataTag& focused)>
      populateCopyCellsTo;
  std::function<std::optional<SchedulingOptions>(wxWindow* parent, const SchedulingOptions& options)>
      schedulingOptions;
  std::function<std::optional<std::vector<SortColumn>>(wxWindow* parent, Project& project, GanttLayout& layout)>
      sort;
  std::function<std::optional<CalculationsChoice>(wxWindow* parent, Project& project)> calculations;
  std::function<std::optional<BeginUpdateChoice>(wxWindow* parent, Project& project, Layout* layout)> beginUpdate;
  // The chosen update date.
  std::function<std::optional<DateTime>(wxWindow* parent, Project& project, Layout* layout)> updateOnSchedule;
  // Creates the storepoint itself when confirmed and answers it; null when
  // cancelled.
  std::function<Storepoint*(wxWindow* parent, Project& project, Layout* layout, Storepoint* storepoint)>
      createStorepoint;
  // Calls `storepointSwitched` each time "Make Active" attached another
  // storepoint to the layout.
  std::function<void(wxWindow* parent, Project& project, Layout* layout,
                     const std::function<void()>& storepointSwitched)>
      manageStorepoints;
  std::function<std::optional<ComparisonsChoice>(wxWindow* parent, Project& project, GanttLayout& layout)>
      compareStorepoints;
  std::function<std::optional<FiltersChoice>(wxWindow* parent, Project& project, Layout* layout)> filters;
  std::function<void(wxWindow* parent, Project& project, Layout* layout)> reports;
  // The new layout; null when cancelled.
  std::function<std::unique_ptr<Layout>(wxWindow* parent, Project& project, Layout* layout)> createLayout;
  std::function<std::optional<LayoutManagerChoice>(wxWindow* parent, Project& project, Layout* layout)>
      manageLayouts;
  std::function<std::optional<NodeDateOptions>(wxWindow* parent, const std::string& title)> nodeDateOptions;
  // Multiple relating: the type and the activities to relate to the
  // activity (as its successors when `addSuccessors`, else predecessors);
  // none when cancelled. The opener makes the relationships
  // (multi_relate_relationships) and submits them as one command.
  std::function<std::optional<ui::wx::MultiRelateChoice>(wxWindow* parent, Project& project, Layout& layout,
                                                         const Activity& activity, bool addSuccessors,
                                                         RelationshipType wanted)>
      multiRelate;
  // The application's spelling engine; null when it has none.
  std::function<spelling::SpellingEngine*()> spellingEngine;
  // The spelling dialog for one run; `misspelled` is called with each word
  // it presents.
  std::function<std::unique_ptr<SpellingRunInterface>(wxWindow* parent, spelling::SpellingEngine& engine,
                                                       std::function<void()> misspelled)>
      spellingDialog;
  // What the graph selection panels open; empty entries are the program's
  // own.
  GraphSelectionDialogs graphSelection;
};

} // namespace tvx::app
