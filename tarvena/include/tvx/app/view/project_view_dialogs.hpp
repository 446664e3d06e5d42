#pragma once

// The dialogs the Schedule, Tools and View menus open, one factory each.
// A dialog only collects what the user chose; the view's handler applies it
// (and submits the commands). Empty results mean the dialog was cancelled.
// The view starts with default_project_view_dialogs(); tests install
// scripted answers.

#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxWindow;

namespace tvx {
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// Schedule > Calculations: the indexes of the two choices (0 at-completion,
// 1 original, 2 physical percent complete) and the remaining-duration box.
struct CalculationsChoice {
  int cost_to_date = 0;
  int resource_statusing = 0;
  bool link_remaining_duration = true;
};

// Schedule > Begin Update: the new data date (not-a-date-time when the
// control holds no valid date) and the storepoint name as typed.
struct BeginUpdateChoice {
  DateTime data_date;
  std::string storepoint_name;
};

// Schedule > Compare Storepoints: the radio button chosen for the compared
// rows, with the lightness slider (tenths) and the matching rule (empty when
// neither button is set).
enum class ComparedRowChoice { None, Tab, Background, Foreground };
struct ComparisonsChoice {
  std::vector<Comparison> comparisons;
  ComparedRowChoice rows = ComparedRowChoice::None;
  int minimum_lightness = 0;
  std::optional<std::int32_t> match_by;
};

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
  std::function<std::optional<SchedulingOptions>(wxWindow* parent, const SchedulingOptions& options)>
      schedulingOptions;
  std::function<std::optional<std::vector<SortColumn>>(wxWindow* parent, Project& project, GanttLayout& layout)>
      sort;
  std::function<std::optional<CalculationsChoice>(wxWindow* parent, Project& project)> calculations;
  std::function<std::optional<BeginUpdateChoice>(wxWindow* parent, Project& project, Layout* layout)> beginUpdate;
  // The chosen update date.
  std::function<std::optional<DateTime>(wxWindow* parent, Project& project, Layout* layout)> updateOnSchedule;
  // Creates the storepoint itself when confirmed.
  std::function<void(wxWindow* parent, Project& project, Layout* layout, Storepoint* storepoint)> createStorepoint;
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
  // The application's spelling engine; null when it has none.
  std::function<spelling::SpellingEngine*()> spellingEngine;
  // The spelling dialog for one run; `misspelled` is called with each word
  // it presents.
  std::function<std::unique_ptr<SpellingRunInterface>(wxWindow* parent, spelling::SpellingEngine& engine,
                                                       std::function<void()> misspelled)>
      spellingDialog;
};

// The program's dialogs where they exist (sort, reports, spelling); the
// others log that they are not available and answer as cancelled.
ProjectViewDialogs default_project_view_dialogs();

} // namespace tvx::app
