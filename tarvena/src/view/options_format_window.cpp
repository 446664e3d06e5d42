#include "tvx/app/view/options_format_window.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_update_hints.hpp"
#include "tvx/app/view/view_updates.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"

#include <wx/weakref.h>

#include <optional>

namespace tvx::app {
namespace {

// The view as the format dialog sees it.
class ProjectViewFormatHost final : public ui::wx::OptionsWindowHost {
public:
  explicit ProjectViewFormatHost(ProjectView& view) : view_(&view) {}

  Project* formatProject() override { return view_->project(); }
  Layout* activeLayout() override { return view_->activeLayout(); }
  std::optional<std::size_t> activeGanttGroupLevels() override {
    const auto* gantt = dynamic_cast<const GanttWindow*>(view_->activeLayoutViewWindow());
    if (gantt == nullptr) {
      return std::nullopt;
    }
    return gantt->parameters().groupingKeys.size();
  }
  void setActiveGanttColumnAreaWidth(double width) override {
    if (auto* gantt = dynamic_cast<GanttWindow*>(view_->activeLayoutViewWindow())) {
      gantt->setColumnsWidth(width);
    }
  }
  void deferUpdates() override { deferred_.emplace(view_->deferUpdates()); }
  void flushPendingUpdate() override {
    deferred_.reset();
    view_->flushPendingUpdate();
  }
  void markDocumentModified() override { view_->modify(); }
  void updateAllViews(std::uint32_t flags, std::string_view description) override {
    const ProjectViewUpdateHints hints(static_cast<std::int32_t>(flags),
                                       wxString::FromUTF8(description.data(), description.size()));
    view_->updateAllViews(&hints);
  }
  void syncActivityCodes(bool dropPending) override { view_->syncActivityCodes(dropPending); }

private:
  ProjectView* view_;
  std::optional<DeferredUpdates> deferred_;
};

static_assert(static_cast<int>(FormatPage::Timescale) == ui::wx::OptionsWindow::Timescale);
static_assert(static_cast<int>(FormatPage::Columns) == ui::wx::OptionsWindow::Columns);
static_assert(static_cast<int>(FormatPage::Bars) == ui::wx::OptionsWindow::Bars);
static_assert(static_cast<int>(FormatPage::Sightlines) == ui::wx::OptionsWindow::Sightlines);
static_assert(static_cast<int>(FormatPage::Organization) == ui::wx::OptionsWindow::Organization);
static_assert(static_cast<int>(FormatPage::Dates) == ui::wx::OptionsWindow::Dates);
static_assert(static_cast<int>(FormatPage::Critical) == ui::wx::OptionsWindow::Critical);

class OptionsFormatWindow final : public FormatWindow {
public:
  OptionsFormatWindow(ProjectView& view, wxWindow* parent)
      : host_(view), dialog_(new ui::wx::OptionsWindow(&host_, parent, wxASCII_STR("Format"))) {}
  ~OptionsFormatWindow() override {
    if (dialog_) {
      dialog_->Destroy();
    }
  }
  OptionsFormatWindow(const OptionsFormatWindow&) = delete;
  OptionsFormatWindow& operator=(const OptionsFormatWindow&) = delete;

  void synchronize() override {
    if (dialog_) {
      dialog_->synchronize();
    }
  }
  void selectPage(FormatPage page) override {
    if (dialog_) {
      dialog_->selectPage(static_cast<int>(page));
    }
  }
  int showModal() override { return dialog_ ? dialog_->ShowModal() : wxID_CANCEL; }

private:
  ProjectViewFormatHost host_;
  // The parent destroys the dialog when it goes first.
  wxWeakRef<ui::wx::OptionsWindow> dialog_;
};

} // namespace

std::unique_ptr<FormatWindow> make_options_format_window(ProjectView& view, wxWindow* parent) {
  return std::make_unique<OptionsFormatWindow>(view, parent);
}

} // namespace tvx::app
