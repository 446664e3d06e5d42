/*
 * Turns relationship drags and activity edits in a chart into submitted commands. A single
 * relationship is tested for a loop before it is submitted, and a loop leads to a message box that
 * offers a quick filter. The multi-relate path asks a dialog for its choice, then splits the
 * outcome into records to create and loops to report. The relate functions answer with chart flags
 * that tell the caller what to bring up to date, 0 meaning nothing.
 */
#include "tvx/app/chart/chart_relating.hpp"

#include "tvx/app/chart/chart_multi_relate.hpp"
#include "tvx/app/chart/chart_relationship_creation.hpp"
#include "tvx/app/chart/deferred_ui_actions.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/msgdlg.h>

#include <fmt/format.h>

#include <memory>

namespace tvx::app {

wxString chart_loop_caption() { return wxString::FromUTF8("Could not create relationship due to loop"); }

wxString chart_loop_message(const Activity& predecessor, const Activity& successor) {
  return wxString::FromUTF8(
      fmt::format("A relationship from {} to {} would cause a loop which would make scheduling impossible.",
                  predecessor.getId(), successor.getId()));
}

std::string chart_loop_filter_name(const Activity& predecessor, const Activity& successor) {
  return fmt::format("Loop if {} -> {} were created", predecessor.getId(), successor.getId());
}

// The filter takes over the criteria through the unique_ptr and is then moved into the layout, so
// nothing here needs to outlive the call.
void add_loop_quick_filter(Layout& layout, const Activity& predecessor, const Activity& successor) {
  Filter loop(chart_loop_filter_name(predecessor, successor));
  loop.setCriteria(std::make_unique<ContainerCriteria>(loop_criteria(predecessor, successor)));
  layout.addQuickFilter(std::move(loop), FilterVisibility{FilterSetOperator::Intersection});
}

std::int32_t relate_in_chart(wxWindow* parent, CommandContext* context, Layout& layout, const Relationship& relationship) {
  const Activity* predecessor = relationship.predecessor();
  const Activity* successor = relationship.successor();
  Storepoint* storepoint = layout.getStorepoint();
  // The storepoint is only tested, not used further: without one nothing is submitted and 0 is
  // returned, as for a missing activity.
  if (predecessor == nullptr || successor == nullptr || storepoint == nullptr) {
    TVX_LOG_WARN("Could not relate in the chart: an activity of the drag is gone");
    return 0;
  }
  // A new link from predecessor to successor closes a loop when a path already joins the two. With
  // A -> B -> C in place, relating C to A is such a case. The test has to come before the submit,
  // since the branch below creates the relationship without asking.
  if (!reaches_through_successors(*predecessor, *successor)) {
    const Relationship records[] = {relationship};
    create_chart_relationships(context, records);
    return chart_rebuild_grouping;
  }
  wxMessageDialog box(parent, chart_loop_message(*predecessor, *successor), chart_loop_caption(),
                      wxOK | wxCANCEL | wxCENTRE);
  // The cancel button carries the filter offer, so wxID_CANCEL below means "add the filter", while
  // OK merely dismisses the message.
  box.SetOKCancelLabels(wxID_OK, wxString::FromUTF8("Quick Filter Loop"));
  if (box.ShowModal() != wxID_CANCEL) {
    return 0;
  }
  add_loop_quick_filter(layout, *predecessor, *successor);
  return chart_update_menus | chart_rebuild_grouping;
}

// Sets redraw to true when records are created and otherwise leaves it alone, so the caller must
// initialise it. The returned flags cover the grouping only.
std::int32_t relate_many_in_chart(wxWindow* parent, CommandContext* context, Layout& layout, const boost::uuids::uuid& from,
                                  std::int32_t mode, bool& redraw) {
  Storepoint* storepoint = layout.getStorepoint();
  Activity* dragged = storepoint != nullptr ? storepoint->findActivity(from) : nullptr;
  if (dragged == nullptr) {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(from));
    return 0;
  }
  // A null context ends up as a null project, so the test below returns before context is
  // dereferenced for its dialogs. An unset multiRelate callback ends the call in the same way.
  Project* project = context != nullptr ? context->project() : nullptr;
  if (project == nullptr || !context->dialogs().multiRelate) {
    return 0;
  }
  const std::optional<ui::wx::MultiRelateChoice> choice =
      context->dialogs().multiRelate(parent, *project, layout, *dragged, true, multi_relate_preselection(mode));
  if (!choice) {
    return 0;
  }
  const MultiRelateRecords records = multi_relate_records(*dragged, *storepoint, *choice);
  std::int32_t flags = 0;
  // One choice can yield both kinds of record. Those that can be created are submitted first, and
  // the loops are reported afterwards without holding the others back.
  if (!records.created.empty()) {
    redraw = true;
    create_chart_relationships(context, records.created);
    flags = chart_rebuild_grouping;
  }
  if (!records.loops.empty()) {
    wxMessageDialog box(parent, wxString::FromUTF8(multi_relate_loop_message(records.loops)),
                        wxString::FromUTF8(multi_relate_loop_caption()), wxOK | wxCENTRE);
    box.ShowModal();
  }
  return flags;
}

// Needs both the stored activity, looked up by its id, and the edited one, because the command is
// built from the pair. True comes back only when the context accepts the command.
bool edit_activity_in_chart(CommandContext* context, Layout& layout, const boost::uuids::uuid& activity,
                            const Activity* edited) {
  const Storepoint* storepoint = layout.getStorepoint();
  const Activity* stored = storepoint != nullptr ? storepoint->findActivity(activity) : nullptr;
  if (stored == nullptr || edited == nullptr) {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(activity));
    return false;
  }
  return context != nullptr && context->submit(std::make_unique<ActivityManipCommand>(*stored, *edited, context));
}

NetworkLayout::LineMap chart_network_lines(std::span<const std::pair<std::int32_t, boost::uuids::uuid>> entries) {
  NetworkLayout::LineMap lines;
  for (const auto& [line, activity] : entries) {
    lines.try_emplace(activity, line);
  }
  return lines;
}

} // namespace tvx::app
