#pragma once

// A chart page that lists the IDs of its layout's activities as text,
// standing in for the network diagram.

#include "tvx/app/chart/layout_view_window.hpp"

namespace tvx::app {

class PlaceholderChartWindow final : public LayoutViewWindow {
public:
  PlaceholderChartWindow(wxWindow* notebook, ProjectView* view, ProjectFrame* frame, tvx::Layout& layout,
                         ChartKind kind);
  ~PlaceholderChartWindow() override;

  tvx::Layout* layout() const override { return layout_; }

  ChartKind chartKind() const override { return kind_; }
  void refreshState() override;
  std::size_t shownActivityCount() const override { return shown_; }
  void scrollToActivity(const Activity* activity, int mode) override;
  void invalidateCachedFrame() override { scene_key_ = 0; }
  bool graphsShown() const override { return graphs_shown_; }
  void setGraphsShown(bool shown) override { graphs_shown_ = shown; }

  // Counts of the calls the view makes (tests read them).
  int refreshCount() const { return refresh_count_; }
  int scrollCount() const { return scroll_count_; }
  std::size_t sceneKey() const { return scene_key_; }

private:
  void onPaint(wxPaintEvent& event);

  tvx::Layout* layout_;
  ChartKind kind_;
  std::size_t shown_ = 0;
  std::size_t scene_key_ = 0;
  bool graphs_shown_ = false;
  int refresh_count_ = 0;
  int scroll_count_ = 0;
};

} // namespace tvx::app
