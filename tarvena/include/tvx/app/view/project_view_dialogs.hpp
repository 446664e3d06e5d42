#pragma once

// The dialogs the project view's menus open, one factory each. A factory
// shows its dialog modally over the given parent and answers with the
// dialog's results, or with nothing when the dialog was cancelled. Tests
// script them; the defaults show the least form the program has of each
// dialog (or log that it is not available) and answer cancel.

#include "tvx/app/commands/paste_settings.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"
#include "tvx/app/spell_check_hooks.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/ui/wx/dialogs/project_info_values.hpp"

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

// The renumber dialog's fields: the first new ID and the step between IDs.
struct RenumberSettings {
  std::string baseId;
  std::int64_t increment = 10;
};

// What the Project Info dialog's controls hold after OK.
using ProjectInfoValues = ui::wx::ProjectInfoValues;

struct CostAccountEdit {
  CostAccount root;
  std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> replacements;
};

struct CodeLibraryEdit {
  std::vector<ActivityCode> codes;
  // The code chosen under "Color bars by code:"; none clears it.
  std::optional<boost::uuids::uuid> barColorCode;
};

struct ResourceLibraryEdit {
  using ResourcePointer = std::shared_ptr<Resource>;
  std::unordered_set<ResourcePointer> newResources;
  std::unordered_set<ResourcePointer> deletedResources;
  std::unordered_map<ResourcePointer, ResourcePointer> modifiedResources;
  std::vector<ResourceAssignment> newAssignments;
};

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

struct ProjectViewDialogs {
  std::function<std::optional<PasteSettings>(wxWindow* parent)> paste;
  // Builds the paste command from the clipboard's bundle and the settings;
  // null when there is nothing it can build.
  std::function<wxCommand*(ActivityBundle& bundle, const PasteSettings& settings, Layout& layout, CommandHost* host)>
      pasteCommand;
  std::function<std::optional<RenumberSettings>(wxWindow* parent, const Storepoint& storepoint,
                                                const std::vector<boost::uuids::uuid>& order,
                                                const std::string& baseText)>
      renumber;
  // The activity chosen, or null.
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
  // Opens the frame's one modeless find-and-replace dialog (nothing when
  // one is open).
  std::function<void(wxWindow* frame)> findReplace;
  // Refills the Copy Cells To submenu (item 76 + i for entry i) with the
  // columns the focused column's values can be copied to, and returns
  // them.
  std::function<std::vector<Column>(wxMenu& submenu, const GanttLayout& layout, const ColumnDataTag& focused)>
      populateCopyCellsTo;
};

// The defaults: the dialogs the program has (Project Info); each other one
// logs that its dialog is not available and answers cancel, and the format
// window remembers its page and answers cancel.
ProjectViewDialogs default_project_view_dialogs();

// The new IDs the renumber settings give the activities of the order: the
// base ID's text before its trailing digits, then the digits' number plus
// the step per activity, padded to the digits' width. A base without
// digits numbers from the step. Empty for a step below 1 or numbers past
// the 64-bit range.
ActivityIdRemap renumber_id_map(const std::vector<boost::uuids::uuid>& order, const RenumberSettings& settings);

} // namespace tvx::app
