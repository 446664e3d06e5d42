#pragma once

// The steps the creating commands share: the new activity taken in and
// selected, and the selection moved off it before Undo removes it.

namespace tvx {
class Activity;
class ActivitySelection;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class FrozenActivity;

// Takes the thawed activity in and makes it the only selected one; null
// (nothing selected, nothing changed) when the storepoint refuses it.
Activity* create_selected_activity(Storepoint& storepoint, Activity activity, ActivitySelection* selection);

// Before the activity is removed: with fewer than two activities the
// selection is cleared; when the activity is not the first of the list, the
// one before it becomes the only selected one; otherwise it stays.
void move_selection_off(const Storepoint& storepoint, const Activity& activity, ActivitySelection* selection);

} // namespace tvx::app
