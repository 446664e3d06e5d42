/*
 * Runs the calendar editor, in which changes are made to working copies held by edits_ and reach
 * the storepoint only when OK is accepted. Each list item carries a pointer to its entry, and
 * handlers find the calendar to change through selectedEntry(). They change the copy through
 * edits_ or the calendar functions, then refresh the controls that depend on it. An item must
 * therefore never outlive its entry, which fixes the order of steps when a calendar is removed and
 * when OK is pressed.
 */
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/non_work.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"
#include "tvx/ui/wx/help_topics.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

const wxColour calendar_creator_non_work_colour(213, 95, 74);

wxString calendar_creator_text(const std::string& text) { return wxString::FromUTF8(text); }

// A blank square when the icon is not registered, so the list and the
// buttons still get a bitmap of their size.
wxBitmap calendar_creator_icon(const char* file, int size) {
  const wxBitmapBundle& bundle = BitmapManager::getSvgBitmapBundle(file, wxSize(size, size));
  wxBitmap bitmap = bundle.IsOk() ? bundle.GetBitmap(wxSize(size, size)) : wxBitmap();
  if (!bitmap.IsOk()) {
    // InitAlpha leaves the image opaque, so the alpha bytes, 256 of them for size 16, are then
    // cleared to make it transparent.
    wxImage blank(size, size);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), size * size, static_cast<unsigned char>(0));
    bitmap = wxBitmap(blank);
  }
  return bitmap;
}

// The month the planner works in: the data date's, else the project
// start's; not-a-date-time when the storepoint has neither (the month
// calendar then stays on today).
DateTime calendar_creator_opening_day(const Storepoint& storepoint) {
  for (const DateTime& day : {storepoint.getDataDate(), storepoint.getStartDate()}) {
    // Special values include the infinities as well as not-a-date-time, so neither can reach the
    // month control.
    if (!day.is_special()) {
      return DateTime(day.date());
    }
  }
  return DateTime(boost::posix_time::not_a_date_time);
}

} // namespace

CalendarCreator::CalendarCreator(Storepoint* storepoint, wxWindow* parent, const wxString& caption, const wxPoint&,
                                 const wxSize& size)
    : edits_(std::make_unique<CalendarCreatorEdits>(*storepoint)) {
  // Command events from the controls stop at this dialog and do not travel on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                   "dialog");
  buildControls();
  if (const DateTime opening = calendar_creator_opening_day(*storepoint); !opening.is_special()) {
    month->SetDate(to_wxDateTime(opening));
  }
  for (const std::unique_ptr<CalendarCreatorEdits::Entry>& entry : edits_->entries()) {
    addListItem(*entry);
  }
  // Wide enough for the names whole, up to a limit: imported calendars'
  // names are long and often differ only at their ends.
  int widest = 0;
  for (long item = 0; item < list->GetItemCount(); ++item) {
    widest = std::max(widest, list->GetTextExtent(list->GetItemText(item)).x);
  }
  // At 100% scaling, with a 200 pixel name, a 16 pixel scroll bar and a character width of 7, this
  // asks for 200 + 36 + 16 = 252 pixels. A 500 pixel name would need 552 and is cut to 60 * 7 =
  // 420. The list never gets less than 167.
  const int icon = list->FromDIP(20 + 16);
  const int wanted = std::min(widest + icon + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list), 60 * GetCharWidth());
  list->SetMinSize(wxSize(std::max(FromDIP(167), wanted), -1));
  // The hints come from the minimum sizes, so the list's must be set first. The column is sized
  // after Layout, when the list has its final client width.
  GetSizer()->SetSizeHints(this);
  Layout();
  list->SetColumnWidth(0, list->GetClientSize().GetWidth() - 2);
  Centre(wxBOTH);
  updateControls();
}

// Cancelling makes onLabelEdited return at once, so closing the dialog renames nothing.
CalendarCreator::~CalendarCreator() { finishLabelEdit(true); }

// A label still being edited holds its item and a pushed handler on its
// editor: it ends before the items change or go.
void CalendarCreator::finishLabelEdit(bool cancel) {
  if (list != nullptr && list->GetEditControl() != nullptr) {
    list->EndEditLabel(cancel);
  }
}

void CalendarCreator::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, border);

  auto* availableBox = new wxStaticBox(this, wxID_ANY, "Available Calendars");
  auto* available = new wxStaticBoxSizer(availableBox, wxVERTICAL);
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  list = new wxListView(availableBox, listId, wxDefaultPosition, FromDIP(wxSize(167, -1)),
                        wxLC_REPORT | wxLC_NO_HEADER | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL);
  list->SetMinSize(FromDIP(wxSize(167, -1)));
  listRow->Add(list, 1, wxEXPAND | wxALL, border);
  auto* icons = new wxBoxSizer(wxVERTICAL);
  const auto iconButton = [&](int id, const char* file, const char* tip) {
    // 17 x 16 would clip the GTK button's frame: at least its best size.
    auto* button = new wxBitmapButton(availableBox, id, calendar_creator_icon(file, 16));
    button->SetToolTip(tip);
    icons->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    return button;
  };
  addButton = iconButton(addId, "icon-calendar-plus-50.svg", "Add Calendar");
  copyButton = iconButton(copyId, "icon-date-from-50.svg", "Copy calendar");
  removeButton = iconButton(removeId, "icon-calendar-minus-50.svg", "Remove Calendar");
  listRow->Add(icons, 0);
  available->Add(listRow, 1, wxEXPAND);
  setAsDefault = new wxButton(availableBox, setAsDefaultId, "Set as Default", wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT);
  available->Add(setAsDefault, 0, wxALL, border);
  row->Add(available, 1, wxEXPAND | wxALL, border);

  settings = new wxPanel(this, 10018, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* settingsSizer = new wxBoxSizer(wxVERTICAL);
  auto* settingsBox = new wxStaticBox(settings, wxID_ANY, "Calendar Settings");
  auto* settingsGroup = new wxStaticBoxSizer(settingsBox, wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(settingsBox, wxID_STATIC, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  name = new wxTextCtrl(settingsBox, 10019, wxEmptyString);
  nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(nameRow, 0, wxEXPAND);
  month = new wxGenericCalendarCtrl(settingsBox, monthId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    static_cast<long>(wxCAL_SUNDAY_FIRST) | static_cast<long>(wxBORDER_THEME));
  dayFont_ = month->GetFont();
  boldDayFont_ = dayFont_;
  boldDayFont_.SetNumericWeight(700);
  // The control itself uses the bold font, so a day attribute without a font of its own would be
  // drawn bold. refreshDayMarks therefore passes dayFont_ or boldDayFont_ each time.
  month->SetFont(boldDayFont_);
  column->Add(month, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(2));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  nonWorkButton = new wxButton(settingsBox, nonWorkId, "Set as Non-Work", wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT);
  buttons->Add(nonWorkButton, 0, wxALL, border);
  repeatButton = new wxButton(settingsBox, repeatId, "Repeat...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  buttons->Add(repeatButton, 0, wxALL, border);
  column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
  settingsGroup->Add(column, 0, wxEXPAND);
  auto* workDaysBox = new wxStaticBox(settingsBox, wxID_ANY, "Work Days");
  auto* workDaysGroup = new wxStaticBoxSizer(workDaysBox, wxVERTICAL);
  const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // The ids must stay consecutive from sundayId, as onWorkDayBox gets the weekday by subtraction:
  // Tuesday is sundayId + 2, so 2. The same number indexes workDays and is the weekday of the
  // InternalWeekly rule.
  for (int day = 0; day < 7; ++day) {
    auto* box = new wxCheckBox(workDaysBox, sundayId + day, weekdays[day]);
    workDaysGroup->Add(box, 0, wxALL, border);
    workDays.push_back(box);
    box->Bind(wxEVT_CHECKBOX, &CalendarCreator::onWorkDayBox, this);
  }
  settingsGroup->Add(workDaysGroup, 0, wxEXPAND | wxALL, border);
  settingsSizer->Add(settingsGroup, 1, wxEXPAND | wxALL, border);
  settings->SetSizer(settingsSizer);
  row->Add(settings, 0, wxEXPAND);

  auto* standard = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  ok->SetDefault();
  standard->AddButton(ok);
  standard->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  standard->AddButton(new wxButton(this, wxID_HELP, "&Help"));
  standard->Realize();
  top->Add(standard, 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  // Index 0 is the plain icon and index 1 marks the default calendar; addListItem and
  // onSetAsDefault rely on that order. AssignImageList hands the list to the control, which
  // deletes it.
  auto* images = new wxImageList(20, 20, true, 2);
  images->Add(calendar_creator_icon("icon-calendar-30.svg", 20));
  images->Add(calendar_creator_icon("icon-calendar-check-overlay-30.svg", 20));
  list->AssignImageList(images, wxIMAGE_LIST_SMALL);
  list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, -1);

  // Selecting an item from code also arrives here, so selectAndEdit needs no refresh of its own.
  const auto selectionChanged = [this](wxListEvent& event) {
    updateControls();
    event.Skip();
  };
  list->Bind(wxEVT_LIST_ITEM_SELECTED, selectionChanged);
  list->Bind(wxEVT_LIST_ITEM_DESELECTED, selectionChanged);
  list->Bind(wxEVT_LIST_END_LABEL_EDIT, &CalendarCreator::onLabelEdited, this);
  addButton->Bind(wxEVT_BUTTON, &CalendarCreator::onAddCalendar, this);
  copyButton->Bind(wxEVT_BUTTON, &CalendarCreator::onCopyCalendar, this);
  removeButton->Bind(wxEVT_BUTTON, &CalendarCreator::onRemoveCalendar, this);
  setAsDefault->Bind(wxEVT_BUTTON, &CalendarCreator::onSetAsDefault, this);
  name->Bind(wxEVT_TEXT, &CalendarCreator::onNameText, this);
  nonWorkButton->Bind(wxEVT_BUTTON, &CalendarCreator::onNonWorkButton, this);
  repeatButton->Bind(wxEVT_BUTTON, &CalendarCreator::onRepeat, this);
  month->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& event) {
    updateNonWorkButton();
    event.Skip();
  });
  // Day attributes belong to day numbers, not dates, so marks made for one month would show on the
  // same days of the next unless they are rebuilt.
  const auto pageChanged = [this](wxCalendarEvent& event) {
    refreshDayMarks();
    event.Skip();
  };
  month->Bind(wxEVT_CALENDAR_PAGE_CHANGED, pageChanged);
  // The control turns the month on the wheel by itself.
  month->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent& event) { event.Skip(); });
  Bind(wxEVT_BUTTON, &CalendarCreator::OnOkClick, this, wxID_OK);
  bind_help_topic(*this, HelpTopic::Calendars);
}

// The item borrows the entry's address. Entries are held by unique_ptr, so the address survives
// growth of the vector and also a rename, which replaces only the copy inside the entry.
long CalendarCreator::addListItem(CalendarCreatorEdits::Entry& entry) {
  const long item = list->InsertItem(list->GetItemCount(), calendar_creator_text(entry.copy->name()),
                                     edits_->isMarkedDefault(entry) ? 1 : 0);
  list->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(&entry));
  list->SetColumnWidth(0, list->GetClientSize().GetWidth() - 2);
  return item;
}

CalendarCreatorEdits::Entry* CalendarCreator::selectedEntry() const {
  const long item = list->GetFirstSelected();
  return item < 0 ? nullptr : reinterpret_cast<CalendarCreatorEdits::Entry*>(list->GetItemData(item));
}

Date CalendarCreator::selectedDay() const {
  wxDateTime day = month->GetDate();
  day.ResetTime();
  return to_ptime(day).date();
}

void CalendarCreator::showCalendarError(const wxString& caption, const wxString& text) {
  wxMessageBox(text, caption, wxOK | wxICON_ERROR, this);
}

// Brings every control that depends on the selection in line with it. Setting the name box raises
// wxEVT_TEXT and so runs onNameText, which does nothing because the text is empty or already
// matches the selected calendar's name.
void CalendarCreator::updateControls() {
  Freeze();
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry != nullptr) {
    settings->Enable();
    const bool marked = edits_->isMarkedDefault(*entry);
    removeButton->Enable(!marked);
    setAsDefault->Enable(!marked);
    name->SetValue(calendar_creator_text(entry->copy->name()));
    syncWorkDayBoxes(entry->copy.get());
  } else {
    settings->Disable();
    removeButton->Disable();
    setAsDefault->Disable();
    name->SetValue(wxEmptyString);
    syncWorkDayBoxes(nullptr);
  }
  copyButton->Enable(entry != nullptr);
  refreshDayMarks();
  updateNonWorkButton();
  Thaw();
}

// An edit in progress is accepted before the selection moves, because onLabelEdited renames
// whichever item is selected at that moment. The other way round, the old label would land on the
// new calendar.
void CalendarCreator::selectAndEdit(long item) {
  finishLabelEdit(false);
  list->Select(item);
  list->Focus(item);
  list->EditLabel(item);
}

void CalendarCreator::onAddCalendar(wxCommandEvent&) { selectAndEdit(addListItem(edits_->addCalendar())); }

void CalendarCreator::onCopyCalendar(wxCommandEvent&) {
  if (const CalendarCreatorEdits::Entry* entry = selectedEntry()) {
    selectAndEdit(addListItem(edits_->copyCalendar(*entry)));
  }
}

void CalendarCreator::onRemoveCalendar(wxCommandEvent&) {
  const CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return;
  }
  // The button is disabled for the default calendar, but the handler checks for itself as well.
  if (edits_->isMarkedDefault(*entry)) {
    showCalendarError("Error Deleting Calendar", "The default calendar can't be removed, please set a different "
                                                 "calendar as the default calendar first.");
    return;
  }
  finishLabelEdit(false);
  // The item goes before its entry: deleting it can raise selection events, whose handler follows
  // item pointers that must still be valid.
  list->DeleteItem(list->GetFirstSelected());
  edits_->removeCalendar(*entry);
  updateControls();
}

void CalendarCreator::onSetAsDefault(wxCommandEvent&) {
  const CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return;
  }
  if (edits_->isMarkedDefault(*entry)) {
    showCalendarError("Error Setting Default Calendar",
                      "The default calendar can't be the same calendar as the global calendar.");
    return;
  }
  // The old default's icon is cleared while markedDefault() still returns the old entry, so
  // markDefault has to come after this loop.
  for (long item = 0; item < list->GetItemCount(); ++item) {
    if (reinterpret_cast<const CalendarCreatorEdits::Entry*>(list->GetItemData(item)) == edits_->markedDefault()) {
      list->SetItemImage(item, 0);
    }
  }
  list->SetItemImage(list->GetFirstSelected(), 1);
  edits_->markDefault(*entry);
  updateControls();
}

// Shared by the label editor and the name box. False means nothing was renamed, because the text
// was empty or no item is selected. A rename may rebuild the entry's copy, so Calendar or NonWork
// pointers taken from it earlier must not be used afterwards.
bool CalendarCreator::renameSelected(const wxString& text) {
  if (text.empty()) {
    showCalendarError("Change Calendar Name", "Calendars must have a name.");
    return false;
  }
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return false;
  }
  edits_->renameCalendar(*entry, text.utf8_string());
  list->SetItemText(list->GetFirstSelected(), text);
  return true;
}

void CalendarCreator::onLabelEdited(wxListEvent& event) {
  if (event.IsEditCancelled()) {
    return;
  }
  if (renameSelected(event.GetLabel())) {
    // The copy already has this name, so the text event raised here does not start a second
    // rename.
    name->SetValue(event.GetLabel());
  } else {
    event.Veto();
  }
}

// Renames on every keystroke: typing "Site" into an empty box gives the calendar the names "S",
// "Si", "Sit" and "Site" in turn. An empty box is ignored, so clearing it to type another name
// raises no error and the last name stays.
void CalendarCreator::onNameText(wxCommandEvent& event) {
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  const wxString text = name->GetValue();
  if (entry != nullptr && !text.empty() && calendar_creator_text(entry->copy->name()) != text) {
    renameSelected(text);
  }
  event.Skip();
}

void CalendarCreator::syncWorkDayBoxes(const Calendar* calendar) {
  const std::array<bool, 7> works = calendar_work_days(calendar);
  for (std::size_t day = 0; day < workDays.size(); ++day) {
    workDays[day]->SetValue(works.at(day));
  }
}

// Takes the opposite sense of the check box: nonWorking is true when the box is cleared. On false
// the calendar is unchanged, and the caller has to restore the box.
bool CalendarCreator::setWorkDay(int weekday, bool nonWorking) {
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return false;
  }
  if (!set_calendar_work_day(*entry->copy, weekday, nonWorking)) {
    showCalendarError("Error Changing Workday",
                      "Calendars can't have more than 6 of the 7 weekdays set as non-work.\nDoing so would make it "
                      "impossible for any activities with this calendar assigned to them to finish.");
    return false;
  }
  workDays.at(static_cast<std::size_t>(weekday))->SetValue(!nonWorking);
  refreshDayMarks();
  return true;
}

// The box has already changed when this runs, so a refusal must flip it back. If only Friday is
// ticked and the user clears it, setWorkDay(5, true) fails and Friday is ticked again. SetValue on
// a check box raises no event, so this does not recurse.
void CalendarCreator::onWorkDayBox(wxCommandEvent& event) {
  const int weekday = event.GetId() - sundayId;
  wxCheckBox* box = workDays.at(static_cast<std::size_t>(weekday));
  const bool checked = box->GetValue();
  if (!setWorkDay(weekday, !checked)) {
    box->SetValue(!checked);
  }
}

// Gives each day of the shown month an attribute: coloured and bold for non-working, the dialog's
// text colour for working, or grey throughout when no calendar is selected.
void CalendarCreator::refreshDayMarks() {
  const wxDateTime shown = month->GetDate();
  const int year = shown.GetYear();
  // wxDateTime counts months from 0, while calendar_month_non_working expects January as 1.
  const int monthNumber = static_cast<int>(shown.GetMonth()) + 1;
  const int days = wxDateTime::GetNumberOfDays(shown.GetMonth(), year);
  const CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry != nullptr) {
    const std::vector<bool> nonWorking = calendar_month_non_working(*entry->copy, year, monthNumber);
    for (int day = 1; day <= days; ++day) {
      if (nonWorking.at(static_cast<std::size_t>(day - 1))) {
        // SetAttr takes ownership of the attribute, so it must be a new object for each day.
        month->SetAttr(static_cast<std::size_t>(day),
                       new wxCalendarDateAttr(calendar_creator_non_work_colour, wxNullColour, wxNullColour,
                                              boldDayFont_));
      } else {
        month->ResetAttr(static_cast<std::size_t>(day));
        month->SetAttr(static_cast<std::size_t>(day),
                       new wxCalendarDateAttr(GetForegroundColour(), wxNullColour, wxNullColour, dayFont_));
      }
    }
    month->SetHeaderColours(month->GetParent()->GetForegroundColour(), month->GetBackgroundColour());
  } else {
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (int day = 1; day <= days; ++day) {
      month->SetAttr(static_cast<std::size_t>(day), new wxCalendarDateAttr(grey, wxNullColour, wxNullColour, dayFont_));
    }
    month->SetHeaderColours(grey, month->GetBackgroundColour());
  }
  month->Refresh();
}

void CalendarCreator::updateNonWorkButton() {
  const CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return;
  }
  nonWorkButton->SetLabel(calendar_day_is_non_working(*entry->copy, selectedDay()) ? "Set as Workday"
                                                                                  : "Set as Non-Work");
  nonWorkButton->GetParent()->Layout();
}

// Clearing a day can remove a weekly rule and so free that weekday in every week, which is why the
// whole form is refreshed and not just the one day.
void CalendarCreator::toggleSelectedDay(Date day) {
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return;
  }
  toggle_calendar_day(*entry->copy, day);
  refreshDayMarks();
  updateControls();
}

void CalendarCreator::onNonWorkButton(wxCommandEvent&) {
  toggleSelectedDay(selectedDay());
  const CalendarCreatorEdits::Entry* entry = selectedEntry();
  syncWorkDayBoxes(entry != nullptr ? entry->copy.get() : nullptr);
}

void CalendarCreator::onRepeat(wxCommandEvent&) {
  CalendarCreatorEdits::Entry* entry = selectedEntry();
  if (entry == nullptr) {
    return;
  }
  const Date day = selectedDay();
  // Null when no rule other than an InternalWeekly covers the day; OK then only adds a rule.
  // Otherwise the edited rule is replaced, and leaving the editor without OK keeps the calendar as
  // it was.
  const NonWork* edited = calendar_recurrence_at(*entry->copy, day);
  CalendarRecurrence editor(edited, DateTime(day), this, CalendarRecurrence::dialogId, "Non-Work Recurrence",
                            wxDefaultPosition, wxSize(267, 185));
  if (editor.ShowModal() == wxID_OK) {
    if (edited != nullptr) {
      entry->copy->removeNonWork(edited);
    }
    entry->copy->addNonWork(editor.getNonWork());
  }
  refreshDayMarks();
  updateNonWorkButton();
}

// The open label is accepted first, so that its text takes part in the check for duplicate names.
// Only event.Skip() lets wxDialog close with wxID_OK; returning without it keeps the dialog open
// for the user to correct the names.
void CalendarCreator::OnOkClick(wxCommandEvent& event) {
  finishLabelEdit(false);
  const std::string report = edits_->duplicateNameReport();
  if (!report.empty()) {
    showCalendarError("Cannot Modify Calendars", calendar_creator_text(report));
    return;
  }
  // The items point at the entries that applying destroys.
  list->DeleteAllItems();
  // The result needs no check: the names were just found unique and the storepoint is the one the
  // edits were made from, which rules out both refusals.
  apply_calendar_creator(edits_->storepoint(), *edits_);
  event.Skip();
}

// True means that OK was accepted and the edits were applied, even if the user changed nothing.
// After Cancel the working copies are simply dropped with the dialog.
bool run_calendar_creator(Storepoint& storepoint, wxWindow* parent) {
  CalendarCreator dialog(&storepoint, parent);
  return dialog.ShowModal() == wxID_OK;
}

} // namespace tvx::ui::wx
