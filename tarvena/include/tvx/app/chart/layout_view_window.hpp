#pragma once

// The base of the two chart windows that show a layout of a project (the
// Gantt chart and the network diagram): their links to the project's view
// and frame, the window's selection, the cairo back buffer, the chart's
// scene and the frame statistics with their overlay's scene. It binds no
// events: the chart windows handle paint, mouse and keys on eventWindow().

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/render/actions/mouse_cursor.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/window.h>

namespace tvx::app {

class ProjectFrame;
class ProjectView;

class LayoutViewWindow : public wxWindow {
public:
  ~LayoutViewWindow() override = default;

  // The layout the window shows.
  virtual tvx::Layout* layout() const = 0;
  // The layout was attached to another storepoint: the selection follows it
  // without its focus, keeping only members that storepoint has. The chart
  // windows then rebuild their own models.
  virtual void onStorepointChanged(const boost::uuids::uuid& storepoint);

  // Sets the stock cursor of a scene cursor value (values outside 1..26:
  // none). Always true.
  bool setMouseCursor(render::MouseCursor cursor);

  // Registered with the layout by the chart windows: calls
  // onStorepointChanged of this window.
  StorepointListener storepointListener();

  ProjectFrame* frame() const { return frame_; }
  ProjectView* view() const { return view_; }
  ActivitySelection& selection() { return selection_; }
  const ActivitySelection& selection() const { return selection_; }
  wxWindow* eventWindow() const { return eventWindow_; }
  ui::wx::BufferedCairoPaint& cairoPaint() { return cairoPaint_; }
  render::RenderPack& renderPack() { return renderPack_; }
  render::FrameStatistics& frameStatistics() { return frameStatistics_; }
  render::RenderPack& statisticsPack() { return statisticsPack_; }

protected:
  // `parent` is the notebook the page lives in.
  LayoutViewWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame);

  void setEventWindow(wxWindow* window) { eventWindow_ = window; }

private:
  ProjectFrame* frame_ = nullptr;
  ProjectView* view_ = nullptr;
  ActivitySelection selection_;
  wxWindow* eventWindow_ = nullptr;
  ui::wx::BufferedCairoPaint cairoPaint_;
  render::RenderPack renderPack_;
  render::FrameStatistics frameStatistics_;
  render::RenderPack statisticsPack_;
};

} // namespace tvx::app
