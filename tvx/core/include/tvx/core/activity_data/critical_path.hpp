#pragma once

namespace tvx {

class Activity;
class Layout;

// Whether the activity is critical under the layout's criticality settings
// (Layout::isCritical: the total or path float at most the threshold, a
// valid path float for the path-float method, never a hammock). The stored
// floats count, also for complete activities. Without a layout the error
// "Layout not supplied while checking if activity is on critical path." is
// logged and the answer is false.
bool get_critical_path(const Activity& activity, const Layout* layout);

// Whether the activity is on the longest path under the layout
// (Layout::isOnLongestPath); false without a layout, logging nothing.
bool get_longest_path(const Activity& activity, const Layout* layout);

} // namespace tvx
