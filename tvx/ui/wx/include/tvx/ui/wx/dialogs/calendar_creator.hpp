#pragma once

// "Calendar Creator": the calendars of one storepoint (add, copy, remove,
// rename, mark the default) with the work days and non-working days of the
// selected one. It edits private working copies and applies them to the
// storepoint itself on OK (not undoable); Cancel leaves the storepoint alone.
// The month calendar opens on the month of the storepoint's data date (of its
// start when it has none; today's when it has neither).

#include "tvx/ui/wx/dialogs/calendar_creator_edits.hpp"

#include <wx/dialog.h>
#include <wx/font.h>

#include <memory>
#include <vector>

class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxCheckBox;
class wxGenericCalendarCtrl;
class wxListEvent;
class wxListView;
class wxPanel;
class wxTextCtrl;

namespace tvx::ui::wx {

class CalendarCreator : public wxDialog {
public:
  static constexpr int dialogId = 10009;
  static constexpr int setAsDefaultId = 10000;
  static constexpr int listId = 10010;
  static constexpr int addId = 10011;
  static constexpr int copyId = 10015;
  static constexpr int removeId = 10016;
  static constexpr int monthId = 10020;
  static constexpr int nonWorkId = 10021;
  static constexpr int repeatId = 10022;
  static constexpr int sundayId = 10023;

  // The storepoint must outlive the dialog; the position is not used.
  CalendarCreator(Storepoint* storepoint, wxWindow* parent, const wxString& caption = "Calendar Creator",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));
  ~CalendarCreator() override;

  CalendarCreatorEdits& edits() { return *edits_; }
  CalendarCreatorEdits::Entry* selectedEntry() const;
  // The month calendar's day.
  Date selectedDay() const;
  // Renames the selected calendar; an empty text is refused with a message.
  bool renameSelected(const wxString& text);
  void updateControls();

  wxListView* list = nullptr;
  wxBitmapButton* addButton = nullptr;
  wxBitmapButton* copyButton = nullptr;
  wxBitmapButton* removeButton = nullptr;
  wxButton* setAsDefault = nullptr;
  wxPanel* settings = nullptr;
  wxTextCtrl* name = nullptr;
  wxGenericCalendarCtrl* month = nullptr;
  wxButton* nonWorkButton = nullptr;
  wxButton* repeatButton = nullptr;
  std::vector<wxCheckBox*> workDays;

private:
  void buildControls();
  long addListItem(CalendarCreatorEdits::Entry& entry);
  void selectAndEdit(long item);
  void finishLabelEdit(bool cancel);
  void syncWorkDayBoxes(const Calendar* calendar);
  bool setWorkDay(int weekday, bool nonWorking);
  void refreshDayMarks();
  void updateNonWorkButton();
  void toggleSelectedDay(Date day);
  void showCalendarError(const wxString& caption, const wxString& text);

  void onLabelEdited(wxListEvent& event);
  void onAddCalendar(wxCommandEvent& event);
  void onCopyCalendar(wxCommandEvent& event);
  void onRemoveCalendar(wxCommandEvent& event);
  void onSetAsDefault(wxCommandEvent& event);
  void onNameText(wxCommandEvent& event);
  void onWorkDayBox(wxCommandEvent& event);
  void onNonWorkButton(wxCommandEvent& event);
  void onRepeat(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  std::unique_ptr<CalendarCreatorEdits> edits_;
  wxFont dayFont_;
  wxFont boldDayFont_;
};

// Shows the dialog modally on the storepoint; true after OK, when the
// calendars have been applied.
bool run_calendar_creator(Storepoint& storepoint, wxWindow* parent);

} // namespace tvx::ui::wx
