// Edit > Cut, Copy and Paste: the selected activities with everything
// another project needs to recreate them travel as one bundle through the
// system clipboard. In a focused text field the frame's command dispatch
// does the field's own edit instead.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"


#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/commands/activity_delete_command.hpp"
#include "tvx/app/view/activity_bundle_gathering.hpp"
#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/ui/wx/clipboard/activity_data_object.hpp"

#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/textentry.h>

#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace tvx::app {
namespace {

// The selection in the chart's row order; members without a row follow in
// selection order.
std::vector<const Activity*> in_gantt_row_order(const GanttWindow& gantt, std::vector<const Activity*> members) {
  // An activity without a row gets SIZE_MAX and so sorts last, and the stable sort keeps such
  // activities in their incoming order. With A on row 4, C on row 1 and B and D on none, the
  // selection A, B, C, D becomes C, A, B, D.
  const auto& rows = gantt.currentModel().activityRows;
  std::stable_sort(members.begin(), members.end(), [&rows](const Activity* a, const Activity* b) {
    const auto found_a = rows.find(a);
    const auto found_b = rows.find(b);
    const std::size_t row_a = found_a != rows.end() ? found_a->second : SIZE_MAX;
    const std::size_t row_b = found_b != rows.end() ? found_b->second : SIZE_MAX;
    return row_a < row_b;
  });
  return members;
}

// What one window's selection yields for the clipboard, together with the activities it came from.
// The sources are borrowed pointers in selection order, and Cut also uses them as the list to
// delete.
struct WindowGathering {
  GatheredActivities gathered;
  std::vector<const Activity*> sources;
};

// Copy lists the activities in the Gantt chart's row order, Cut in
// selection order.
WindowGathering gather_window_selection(LayoutViewWindow& window, bool for_copy) {
  WindowGathering result;
  Layout* layout = window.layout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  const std::vector<Activity*> members = window.selection().orderedMembers();
  result.sources.assign(members.begin(), members.end());
  if (storepoint == nullptr) {
    // Without a storepoint the bundle is empty but not null, and the CSV text stays as default
    // constructed.
    result.gathered.bundle = std::make_unique<ActivityBundle>();
    return result;
  }
  auto* gantt = dynamic_cast<GanttWindow*>(&window);
  // Only the order passed on is sorted; sources keeps the selection order. A chart that is not a
  // Gantt chart uses the selection order for Copy as well.
  const std::vector<const Activity*> order =
      for_copy && gantt != nullptr ? in_gantt_row_order(*gantt, result.sources) : result.sources;
  result.gathered = gather_activity_bundle(*storepoint, result.sources, order, dynamic_cast<NetworkLayout*>(layout),
                                           gantt != nullptr ? &gantt->ganttLayout() : nullptr);
  return result;
}

// Opens the clipboard for one handler and closes it when the handler ends.
class OpenedClipboard {
public:
  // Open can fail, for instance while another program holds the clipboard. The result is kept so
  // that the destructor closes only what this object opened.
  OpenedClipboard() : opened_(wxTheClipboard->Open()) {}
  ~OpenedClipboard() {
    if (opened_) {
      wxTheClipboard->Close();
    }
  }
  // A copy would close the clipboard a second time, so copying is ruled out.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool opened() const { return opened_; }

private:
  bool opened_;
};

} // namespace

void edit_cut(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Cut");
  LayoutViewWindow* window = context.activeChart();
  // This test comes before the clipboard is opened, so a Cut with nothing selected leaves the
  // existing content in place.
  if (window == nullptr || window->selection().empty()) {
    TVX_LOG_INFO("No activities selected for cut. Aborting.");
    return;
  }
  // Declared before the gathering, so it is destroyed last and the clipboard stays open until the
  // function returns, on the early return too.
  const OpenedClipboard clipboard;
  if (!clipboard.opened()) {
    TVX_LOG_ERROR("Can't open the clipboard");
    TVX_LOG_INFO("Leaving Edit > Cut");
    return;
  }
  wxTheClipboard->Clear();
  WindowGathering gathering = gather_window_selection(*window, false);
  // The clipboard takes ownership of the data object, hence the plain new without a delete.
  wxTheClipboard->SetData(
      new ui::wx::ActivityDataObject(std::move(gathering.gathered.bundle), std::move(gathering.gathered.csv)));
  // Deletion comes last because gathering reads the activities. Only the gathered part was moved
  // from above, so sources is still intact here.
  context.submit(std::make_unique<ActivityDeleteCommand>(gathering.sources, &context));
  TVX_LOG_INFO("Leaving Edit > Cut");
}

void edit_copy(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Copy");
  const OpenedClipboard clipboard;
  if (!clipboard.opened()) {
    TVX_LOG_ERROR("Can't open the clipboard");
    TVX_LOG_INFO("Leaving Edit > Copy");
    return;
  }
  wxTheClipboard->Clear();
  if (LayoutViewWindow* window = context.activeChart()) {
    WindowGathering gathering = gather_window_selection(*window, true);
    wxTheClipboard->SetData(
        new ui::wx::ActivityDataObject(std::move(gathering.gathered.bundle), std::move(gathering.gathered.csv)));
  } else {
    // With no active chart, Copy still replaces the old content, by an empty bundle. Paste ignores
    // such a bundle, as it has no activities.
    wxTheClipboard->SetData(new ui::wx::ActivityDataObject(std::make_unique<ActivityBundle>(), std::string()));
  }
  TVX_LOG_INFO("Leaving Edit > Copy");
}

void edit_paste(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Edit > Paste");
  const OpenedClipboard clipboard;
  if (!clipboard.opened()) {
    TVX_LOG_ERROR("Can't open the clipboard");
    TVX_LOG_INFO("Leaving Edit > Paste");
    return;
  }
  ui::wx::ActivityDataObject object;
  Layout* layout = context.activeLayout();
  // The data object caps, parses and checks what any program may have put
  // there; a refusal has been logged.
  if (ui::wx::paste_activity_data_object(*wxTheClipboard, object) && !object.bundle().activities.empty() &&
      layout != nullptr) {
    wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    // A missing paste dialog counts as a cancelled one: no settings, no command and no message
    // box.
    std::optional<PasteSettings> settings = context.dialogs().paste ? context.dialogs().paste(parent) : std::nullopt;
    if (!settings) {
      TVX_LOG_INFO("User cancelled paste");
    } else {
      // Null stands for failure from here on. A missing factory, a factory that returns null and
      // the exception caught below all end at the same message box.
      wxCommand* command = nullptr;
      try {
        command = context.dialogs().pasteCommand ? context.dialogs().pasteCommand(object.bundle(), *settings, *layout, &context) : nullptr;
      } catch (const UnpastableContentError& error) {
        TVX_LOG_WARN("The clipboard content cannot be pasted: {}", error.what());
        command = nullptr;
      }
      if (command != nullptr) {
        // The factory hands back a raw pointer; ownership passes to the unique_ptr here and on to
        // submit.
        context.submit(std::unique_ptr<wxCommand>(command));
      } else {
        wxMessageBox("The clipboard content cannot be pasted.", "Paste", wxOK | wxICON_WARNING, context.dialogParent());
      }
    }
  }
  TVX_LOG_INFO("Leaving Edit > Paste");
}

} // namespace tvx::app
