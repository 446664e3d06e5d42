#pragma once

// The "Timescale" page of the format layout dialog: the three tiers of a
// layout's timescale on a pending copy, with a live preview above them. The
// dialog's OK copies the pending tiers back.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/ui/wx/dialogs/timescale_tier.hpp"

#include <wx/panel.h>

#include <array>
#include <optional>
#include <string>

class wxNotebook;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class TimescaleWindow;

class FormatTimescalesDlg : public wxPanel, public TimescaleTierOwner {
public:
  static constexpr int tierNotebookId = 10037;

  struct Pending {
    tvx::Layout* layout = nullptr;
    Timescaling* timescaling = nullptr;
    Timescaling::Tiers tiers{};
  };

  // `rendererType` is the "renderer.type" setting that decides the units
  // offered, as read when the format window was made.
  FormatTimescalesDlg(tvx::Project* project, wxWindow* parent, std::string rendererType);
  ~FormatTimescalesDlg() override;

  // Binds the page to a layout with a timescaling: a fresh pending copy.
  void synchronize(tvx::Layout& layout);
  // Shows the pending tiers in the rows; nothing while unbound.
  void updateControls();
  // Copies the pending tiers back (+1 on the timescaling); false when
  // unbound.
  bool apply();

  Tier* pendingTier(int index) override;
  void tierChanged(int index) override;

  std::optional<Pending> pending;

  TimescaleWindow* preview = nullptr;
  wxNotebook* tierNotebook = nullptr;
  std::array<TimescaleTier*, 3> tierRows{};

private:
  void CreateControls();
  // The preview draws a copy of the bound timescaling with the pending tiers.
  void refreshPreviewTiers();

  tvx::Project* project_;
  std::string rendererType_;
  std::optional<Timescaling> previewTimescaling_;

  wxDECLARE_CLASS(FormatTimescalesDlg);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
