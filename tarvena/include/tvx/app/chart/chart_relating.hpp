#pragma once

// Drag-to-relate in the chart windows: the loop check, the loop box and
// its "Quick Filter Loop" answer, and the network-line edits of a drag.

#include "tvx/core/layout/network_layout.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include <boost/uuid/uuid.hpp>
#include <wx/string.h>

class wxWindow;

namespace tvx {
class Activity;
class Layout;
class Relationship;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class CommandContext;

// The loop box's texts for a relationship from the predecessor to the
// successor (their IDs).
wxString chart_loop_caption();
wxString chart_loop_message(const Activity& predecessor, const Activity& successor);
std::string chart_loop_filter_name(const Activity& predecessor, const Activity& successor);
// The loop answer: a quick filter "Loop if ... were created" that shows
// only the activities of the loop the relationship would close.
void add_loop_quick_filter(Layout& layout, const Activity& predecessor, const Activity& successor);

// A relationship dragged in a chart: created when it closes no loop
// (flags 4); otherwise the loop box, whose "Quick Filter Loop" answer adds
// a quick filter of the loop to the layout (flags 0x14) and whose OK
// changes nothing (0).
std::int32_t relate_in_chart(wxWindow* parent, CommandContext* context, Layout& layout, const Relationship& relationship);

// A drag that asks for several successors of the activity: the multiple
// relating dialog of the view's dialogs (mode 1 preselects "Start to
// Start"), then one command for the checked activities; those that would
// close a loop are left out and named in one box after it. Flags 4 when
// the command ran; 0 for an unknown activity (logged), a cancelled dialog
// or nothing to create. `redraw` is set when records were made.
std::int32_t relate_many_in_chart(wxWindow* parent, CommandContext* context, Layout& layout, const boost::uuids::uuid& from,
                                  std::int32_t mode, bool& redraw);

// A bar or node edited in the chart: the activity replaced by the edited
// copy as one command. False for an activity the storepoint no longer
// holds (logged) or no edited copy.
bool edit_activity_in_chart(CommandContext* context, Layout& layout, const boost::uuids::uuid& activity,
                            const Activity* edited);

// The line of each activity of a network-line drag; the first entry of an
// activity listed twice counts.
NetworkLayout::LineMap chart_network_lines(std::span<const std::pair<std::int32_t, boost::uuids::uuid>> entries);

} // namespace tvx::app
