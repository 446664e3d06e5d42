#pragma once

// The dock pane in which the user sees and sets the activity codes of the
// selected activities: one row a code option of the active layout, each a
// check box titled with the code's name (whether the layout shows the code)
// and an editable combo of the code's values, "<none>" and "<unassigned>".
// Confirming a combo assigns its value to every selected activity through
// one undoable command of the host; the check boxes change the layout
// directly. The selector talks to its project view only through the host.
// Its boxes wrap to the pane's width; a pane too low for them scrolls
// vertically (wheel, scroll bar, and to a box that takes the focus).

#include "tvx/core/values/color.hpp"
#include "tvx/ui/wx/widgets/activity_code_selection.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector_host.hpp"
#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxStaticText;
class wxWrapSizer;

namespace tvx {
class ActivityCode;
struct CodeOption;
} // namespace tvx

namespace tvx::ui::wx {

class ActivityCodeSelector;

// The widest a code's combo asks to be, in DIP: value names as long as a
// sentence would otherwise give each code a line of its own. The whole name
// shows in the combo's tool tip.
inline constexpr int code_combo_widest = 200;

// Its values are held for the list and given to the toolkit, each item
// whole, as the list first opens.
class CodeCombo : public WholeItemComboBox {
public:
  CodeCombo(ActivityCodeSelector* selector, ActivityCodeSelectorHost* host, wxWindow* parent, const wxString& value);
  void onKeyDown(wxKeyEvent& event);
  void onComboBox(wxCommandEvent& event);
  void onTextEnter(wxCommandEvent& event);

private:
  ActivityCodeSelectorHost* host_;
  ActivityCodeSelector* selector_;
  wxDECLARE_EVENT_TABLE();
};

class CodeShownCheckBox : public wxCheckBox {
public:
  CodeShownCheckBox(ActivityCodeSelector* selector, ActivityCodeSelectorHost* host, const boost::uuids::uuid& code,
                    wxWindow* parent, const wxString& label);
  void onKeyDown(wxKeyEvent& event);
  void onCheckBox(wxCommandEvent& event);

private:
  ActivityCodeSelectorHost* host_;
  ActivityCodeSelector* selector_;
  wxDECLARE_EVENT_TABLE();
};

// One row; not a window. Its windows belong to the window tree: copies
// share them, and only destroy removes them.
class CodeCtrl {
public:
  CodeCtrl() = default;
  explicit CodeCtrl(const boost::uuids::uuid& codeUuid) : code(codeUuid) {}

  void create(ActivityCodeSelector& selector, ActivityCodeSelectorHost& host, const ActivityCode& activityCode);
  bool destroy();
  void setValues(const ActivityCode& activityCode);
  void setColours(const Color& colour, const Color& fontColour);

  boost::uuids::uuid code{};
  wxPanel* outer = nullptr;
  wxBoxSizer* outerSizer = nullptr;
  wxPanel* inner = nullptr;
  wxBoxSizer* innerSizer = nullptr;
  CodeCombo* combo = nullptr;
  CodeShownCheckBox* check = nullptr;
};

class ActivityCodeSelector : public wxScrolledWindow {
public:
  ActivityCodeSelector(ActivityCodeSelectorHost& host, wxWindow* parent, const wxString& name = "panel");

  void syncCodes();
  void clearCodes();
  void setSelectedCodeValues(const SelectionCodeValues& values);
  void syncToSelection();
  SelectedActivityCodes getSelectedActivityCodes();
  bool hasChanges();
  void applyChanges(bool fromCheckBox);
  // Drops what the rows hold and were not given yet (a typed value, an open
  // drop-down): the next selection sets every row afresh.
  void dropPending();

  void onKeyDown(wxKeyEvent& event);
  void onClose(wxCloseEvent& event);
  void onActivate(wxActivateEvent& event);
  void onSize(wxSizeEvent& event);
  // Scrolls the boxes by the turn of a wheel over the pane or any box: a
  // combo's own use of the wheel would change its value.
  void onMouseWheel(wxMouseEvent& event);
  // Scrolls the box that holds the window taking the focus into view.
  void onChildFocus(wxChildFocusEvent& event);

  // The rows by code UUID (sorted by the UUID's bytes); null when none.
  const CodeCtrl* row(const boost::uuids::uuid& code) const;
  const std::vector<CodeCtrl>& rows() const { return rows_; }
  wxStaticText* noCodesLabel() const { return noCodes_; }
  const ShownCodeValues& lastShownValues() const { return lastShown_; }
  // How many times syncCodes rebuilt the rows.
  int rebuilds() const { return rebuilds_; }

private:
  // What the rows were built from: the options in order with their looks,
  // each code's name and value names.
  struct RowSource {
    boost::uuids::uuid code;
    bool found = false;
    bool shown = false;
    Color colour;
    Color fontColour;
    std::vector<std::string> items;
    std::string name;
    friend bool operator==(const RowSource&, const RowSource&) = default;
  };

  std::vector<CodeCtrl>::iterator findRow(const boost::uuids::uuid& code);
  // Wraps the boxes at the pane's width and makes the scrolled area as tall
  // as the lines they take.
  void fitToWidth();

  ActivityCodeSelectorHost& host_;
  wxWrapSizer* sizer_ = nullptr;
  std::vector<CodeCtrl> rows_;
  wxStaticText* noCodes_ = nullptr;
  ShownCodeValues lastShown_;
  bool synced_ = false;
  const void* syncedStorepoint_ = nullptr;
  std::vector<RowSource> syncedSources_;
  bool syncedNoCodes_ = false;
  int rebuilds_ = 0;
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
