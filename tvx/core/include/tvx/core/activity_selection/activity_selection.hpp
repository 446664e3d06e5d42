#pragma once

#include "tvx/core/activity_selection/explicit_activity_view.hpp"
#include "tvx/core/column/column_data_tag.hpp"

#include <optional>

namespace tvx {

// The activities the user selected in a chart window, with the focused
// activity and the focused column (the cell for keyboard navigation and
// in-cell editing). The focus follows the members: the first added member
// of an empty selection takes it; when the focused one leaves, or a reset
// drops it, the first remaining member (or nothing) takes it.
class ActivitySelection : public ExplicitActivityView {
public:
  ActivitySelection();

  const Activity* focused() const { return focused_; }
  Activity* focused() { return focused_; }
  // Focuses the activity, adding it first when it is not a member. False
  // with nothing changed for null (logged), for the focused activity and
  // when the add is refused.
  bool setFocused(Activity* activity);

  const std::optional<ColumnDataTag>& focusedColumn() const { return focusedColumn_; }
  void setFocusedColumn(std::optional<ColumnDataTag> column) { focusedColumn_ = std::move(column); }

  // Drops the focused activity and column, then re-attaches. (Windows that
  // keep the focus call ExplicitActivityView::setStorepoint.)
  void setStorepoint(Storepoint* storepoint);

private:
  void ownReset();
  void ownActivityAdded(Activity* activity);
  void ownActivityRemoved(Activity* activity);

  Activity* focused_ = nullptr;
  std::optional<ColumnDataTag> focusedColumn_;
  Connection ownResetConnection_;
  Connection ownAddedConnection_;
  Connection ownRemovedConnection_;
};

} // namespace tvx
