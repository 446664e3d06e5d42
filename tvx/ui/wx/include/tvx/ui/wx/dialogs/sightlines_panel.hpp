#pragma once

// The "Sightlines" page of the format layout dialog: the sightlines and
// nets of a layout's timescaling on a pending copy in a sightlines list
// model (create, edit, delete, reorder, reset to the defaults), and how
// non-working time is shaded. The dialog's OK writes them back.

#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"

#include <wx/panel.h>

#include <optional>

class wxButton;
class wxDataViewCtrl;
class wxDataViewItem;
class wxRadioButton;

namespace tvx {
class Layout;
class Project;
class Timescaling;
} // namespace tvx

namespace tvx::ui::wx {

class ColorButton;
class SightlinesModel;

class SightlinesPanel : public wxPanel {
public:
  static constexpr int pageId = 10000;
  static constexpr int listId = 10001;
  static constexpr int createId = 10002;
  static constexpr int editId = 10003;
  static constexpr int backgroundId = 10004;
  static constexpr int borderId = 10005;
  static constexpr int deleteId = 10007;
  static constexpr int moveUpId = 10008;
  static constexpr int moveDownId = 10009;
  static constexpr int perActivityId = 10029;
  static constexpr int sharedId = 10030;
  static constexpr int resetMenuId = 9000;

  struct Pending {
    tvx::Layout* layout = nullptr;
    Timescaling* timescaling = nullptr;
    // Held by the list view as well.
    SightlinesModel* model = nullptr;
  };

  SightlinesPanel(tvx::Project* project, wxWindow* parent, const wxSize& size);
  ~SightlinesPanel() override;

  void synchronize(tvx::Layout& layout);
  void updateButtons();
  // What OK writes: the model's sightlines, the checked mode (none when
  // neither radio is), the two swatches. Empty without a pending copy.
  std::optional<FormatSightlinesPending> pendingValue() const;
  void clearPending() { pending_.reset(); }
  const std::optional<Pending>& pending() const { return pending_; }

  void OnCreateClick(wxCommandEvent& event);
  void OnEditClick(wxCommandEvent& event);
  void OnDeleteClick(wxCommandEvent& event);
  void OnMoveUpClick(wxCommandEvent& event);
  void OnMoveDownClick(wxCommandEvent& event);
  void OnResetToDefaults(wxCommandEvent& event);

  wxDataViewCtrl* sightlineList = nullptr;
  wxButton* createButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* moveUpButton = nullptr;
  wxButton* moveDownButton = nullptr;
  ColorButton* backgroundButton = nullptr;
  ColorButton* borderButton = nullptr;
  wxRadioButton* perActivityRadio = nullptr;
  wxRadioButton* sharedRadio = nullptr;
  // Hidden: GTK keeps one button of a group checked, so a stored mode no
  // button names checks this one.
  wxRadioButton* noModeRadio = nullptr;

private:
  void CreateControls();
  void select(const wxDataViewItem& item);

  tvx::Project* project_;
  std::optional<Pending> pending_;

  wxDECLARE_CLASS(SightlinesPanel);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
