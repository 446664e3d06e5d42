#pragma once

// "Renumber Activities": from a base ID and an increment, one new ID for
// each listed activity in list order, shown beside the old IDs while the
// user types. Changes nothing: after "&Renumber" the opener reads the map of
// new IDs and applies it as one command.

#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>
#include <vector>

class wxListCtrl;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

namespace tvx::ui::wx {


class RenumberDialog : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(RenumberDialog);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int baseIdId = 10001;
  static constexpr int incrementId = 10002;
  static constexpr int previewId = 10003;
  // Typing in Base ID recomputes this long after the last keystroke.
  static constexpr int baseIdDelayMs = 150;

  RenumberDialog();
  // storepoint must outlive the dialog.
  RenumberDialog(wxWindow* parent, const Storepoint* storepoint, std::vector<boost::uuids::uuid> activities,
                 std::string baseId, const wxString& caption = "Renumber Activities",
                 const wxSize& size = wxSize(267, 185));
  bool Create(wxWindow* parent, const Storepoint* storepoint, std::vector<boost::uuids::uuid> activities,
              std::string baseId, const wxString& caption = "Renumber Activities",
              const wxSize& size = wxSize(267, 185));
  ~RenumberDialog() override;

  // The new ID of every listed activity for the base ID and increment last
  // entered (a pending Base ID edit is taken in first); empty while the IDs
  // would wrap.
  const NewIdMap& newIds();
  // Recomputes the new IDs from the fields and refreshes the preview.
  void computeNewIds();
  // Whether a Base ID edit waits for its recomputation.
  bool recomputePending() const { return delay_.IsRunning(); }

  wxTextCtrl* baseIdText = nullptr;
  wxSpinCtrl* incrementSpin = nullptr;
  // Virtual: its rows read the listed activities and the new IDs, each
  // text formed only when the row is drawn.
  wxListCtrl* preview = nullptr;

private:
  void createControls();
  void populatePreview(std::vector<const Activity*> rows);
  void refreshPreview();
  void onBaseIdChanged(wxCommandEvent& event);
  void onIncrementChanged(wxSpinEvent& event);
  void onDelay(wxTimerEvent& event);
  void onRenumberClick(wxCommandEvent& event);

  const Storepoint* storepoint_ = nullptr;
  std::string baseId_;
  std::vector<boost::uuids::uuid> activities_;
  IdTextSet idsInUse_;
  RenumberSequence sequence_;
  // Filled from the sequence when read: the preview needs no map.
  NewIdMap newIds_;
  bool newIdsCurrent_ = false;
  wxTimer delay_;
};

} // namespace tvx::ui::wx
