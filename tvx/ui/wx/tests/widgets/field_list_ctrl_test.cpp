/*
 * Drives a FieldListCtrl in a real wxFrame and checks row ids, selection, grid placement, column
 * widths, header states and painted pixels. The fixture builds a fresh frame and list for each
 * test and records row events as they climb from the list to the frame. Rows are filled through
 * addNamed, or through addRow and setControl; showFrame then lays the frame out and runs pending
 * events, on which widths and pixels depend. User input is imitated by handing mouse events
 * straight to a window's event handler, and painting is checked by reading pixels back from a
 * grabbed PNG.
 */
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace tvx::ui::wx {
namespace {

using Column = FieldListCtrl::ColumnDefinition;

// A dialog's panel that binds the row event in its static event table.
class RowEventTablePanel : public wxPanel {
public:
  explicit RowEventTablePanel(wxWindow* parent) : wxPanel(parent) {}
  void onRowSelected(wxCommandEvent& event) { rows.push_back(event.GetInt()); }
  std::vector<int> rows;

private:
  // The table is matched by window id, so it takes only events sent under 10002; a list tested
  // with this panel must be created with that id.
  wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(RowEventTablePanel, wxPanel)
  TVX_EVT_FIELDLISTCTRL_ROW_SELECTED(10002, RowEventTablePanel::onRowSelected)
wxEND_EVENT_TABLE()
// clang-format on

// A list control filling a frame, with two columns and the row events recorded.
class FieldListCtrlTest : public ::testing::Test {
protected:
  FieldListCtrlTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Fields", wxDefaultPosition, wxSize(420, 260));
    list = new FieldListCtrl(frame, 10001);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(list, 1, wxEXPAND);
    frame->SetSizer(box);
    list->setColumnDefinitions({Column("name", "Name", true, 0, 1, -1), Column("shown", "Shown", false, 1, 1, -1)});
    // The event climbs the parent chain, so the handler can sit on the frame. It is bound without
    // an id and would also see a second list in the same frame; the id check inside makes such an
    // event fail the test.
    frame->Bind(EVT_FIELDLISTCTRL_ROW_SELECTED, [this](wxCommandEvent& event) {
      selectedEvents.push_back(event.GetInt());
      EXPECT_EQ(event.GetId(), 10001);
    });
  }
  ~FieldListCtrlTest() override {
    // Destroying a frame is deferred until the event loop is idle, and it takes the list and its
    // controls along. The yield finishes this before the next test builds its own frame.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Fills both fixture columns of a new row, so no column is left without a control. The controls
  // are created as children of the list, and setControl moves them under the body. The returned
  // reference belongs to the list and ends with the row.
  FieldListCtrl::Row& addNamed(const std::string& text) {
    FieldListCtrl::Row& row = list->addRow();
    row.setControl("name", new wxTextCtrl(list, wxID_ANY, wxString::FromUTF8(text)));
    row.setControl("shown", new wxCheckBox(list, wxID_ANY, ""));
    return row;
  }
  // Pending size and paint events have run when this returns, so column widths, control positions
  // and screenshots can be read afterwards.
  void showFrame() {
    frame->Show();
    frame->Layout();
    tvx::testing::yield_until_idle();
  }

  wxFrame* frame = nullptr;
  FieldListCtrl* list = nullptr;
  std::vector<int> selectedEvents;
};

// Generated ids never refill a gap: after "1" is deleted the next is "3", not "1". The explicit
// "5" does not move the counter, so "4" follows; then "5" is taken and "6" comes next. Asking for
// "5" again returns the existing row, which leaves six rows: 0, 2, 3, 5, 4 and 6.
TEST_F(FieldListCtrlTest, RowIdsRunOnAndExplicitIdsAreSkipped) {
  EXPECT_EQ(list->addRow().id(), "0");
  EXPECT_EQ(list->addRow().id(), "1");
  EXPECT_EQ(list->addRow().id(), "2");
  EXPECT_TRUE(list->deleteRow("1"));
  EXPECT_EQ(list->addRow().id(), "3");
  list->addRow("5");
  EXPECT_EQ(list->addRow().id(), "4");
  EXPECT_EQ(list->addRow().id(), "6");
  FieldListCtrl::Row& existing = list->addRow("5");
  EXPECT_EQ(&existing, &list->row("5"));
  EXPECT_EQ(list->rowCount(), 6u);
  list->clearRows();
  EXPECT_EQ(list->rowCount(), 0u);
  // The counter stays at the last id given, which no row holds any more.
  EXPECT_EQ(list->addRow().id(), "6") << "clearing keeps the counter";
}

TEST_F(FieldListCtrlTest, FailuresLogTheLongTextAndThrowTheShortOne) {
  addNamed("Alpha");
  // The stray control lies on the stack, so it is destroyed at the end of the test body, before
  // the fixture destroys the frame, and takes itself off the frame's child list. Being a child of
  // the frame and not of the list, it is a control the list cannot locate.
  wxStaticText stray(frame, wxID_ANY, "stray");
  struct Case {
    const char* function;
    std::function<void()> call;
    const char* logged;
    const char* thrown;
  };
  // The index cases use the first index past the end: one row makes 1 too high for rowIndexId, and
  // two columns make 2 too high for columnIndexId. With nothing selected, selectedId and
  // selectedRow fail with different texts.
  const std::vector<Case> cases = {
      {"FieldListCtrl::row", [&] { list->row("x"); }, "no row with the specified id exists in this FieldListCtrl",
       "no row with the specified id exists"},
      {"FieldListCtrl::rowIndex", [&] { list->rowIndex("x"); },
       "no row with the specified id exists in this FieldListCtrl", "no row with the specified id exists"},
      {"FieldListCtrl::rowIndexId", [&] { list->rowIndexId(1); },
       "index requested higher than highest index in this FieldListCtrl", "index requested higher than highest index"},
      {"FieldListCtrl::columnIndexId", [&] { list->columnIndexId(2); },
       "index requested higher than highest index in this FieldListCtrl", "index requested higher than highest index"},
      {"FieldListCtrl::columnIndex", [&] { list->columnIndex("x"); },
       "No column with the specified id exists in this FieldListCtrl", "no column with the specified id exists"},
      {"FieldListCtrl::columnDefinition", [&] { list->columnDefinition("x"); },
       "No column definition with the specified id in this FieldListCtrl", "no column definition with the specified id"},
      {"FieldListCtrl::locateControl", [&] { list->locateControl(&stray); },
       "Could not locate control in this FieldListCtrl", "could not locate control"},
      {"FieldListCtrl::selectedId", [&] { list->selectedId(); }, "No selected row in this FieldListCtrl",
       "no selected row"},
      {"FieldListCtrl::selectedRow", [&] { list->selectedRow(); },
       "The row marked as selected doesn't exist in this FieldListCtrl", "the row marked as selected doesn't exist"},
  };
  for (const Case& failure : cases) {
    SCOPED_TRACE(failure.function);
    // A new capture for each case keeps the records apart, so the count of one below proves that
    // the call logged exactly once.
    tvx::testing::LogCapture log;
    try {
      failure.call();
      // This line is reached only if the call returned. It marks the test failed without leaving
      // the loop, so the remaining cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), failure.thrown);
    }
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].text, failure.logged);
    // The function and file are searched for a part, not compared whole, so a namespace, a
    // signature or a longer path around it does not matter.
    EXPECT_NE(records[0].function.find(failure.function), std::string::npos) << records[0].function;
    EXPECT_NE(records[0].file.find("tvx/ui/wx/src/widgets/field_list_ctrl"), std::string::npos) << records[0].file;
  }
  EXPECT_EQ(list->rowCount(), 1u);
}

// These calls report by returning false where the lookups above throw. Rows "0" and "1" are the
// first and the last, so moving "0" up or "1" down has nowhere to go, and a swap of a row with
// itself counts as no change.
TEST_F(FieldListCtrlTest, FalseAnswersChangeNothingAndLogNothing) {
  addNamed("Alpha");
  addNamed("Beta");
  // The capture starts after the rows are added, so it holds only what the refused calls might
  // log.
  tvx::testing::LogCapture log;
  EXPECT_FALSE(list->deleteRow("x"));
  EXPECT_FALSE(list->deleteSelectedRow());
  EXPECT_FALSE(list->selectRow("x"));
  EXPECT_FALSE(list->clearSelection());
  EXPECT_FALSE(list->swapRows("0", "0"));
  EXPECT_FALSE(list->moveRowUp("0"));
  EXPECT_FALSE(list->moveRowDown("1"));
  EXPECT_FALSE(list->row("0").removeControl("missing"));
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(list->rowIndexId(0), "0");
  EXPECT_EQ(list->rowIndexId(1), "1");
}

// The rows shrink from 0 1 2 3 as follows: deleting the selected "1" selects "2"; deleting the
// selected "3", now last, falls back to "2"; deleting "0" leaves "2" selected; deleting "2"
// empties the list and with it the selection.
TEST_F(FieldListCtrlTest, DeletingTheSelectedRowSelectsANeighbourWithoutAnEvent) {
  for (int i = 0; i < 4; ++i) {
    addNamed("Row " + std::to_string(i));
  }
  ASSERT_TRUE(list->selectRow("1"));
  EXPECT_TRUE(list->deleteRow("1"));
  EXPECT_EQ(list->selectedId(), "2") << "a middle row: the one after";
  EXPECT_TRUE(list->selectRow("3"));
  EXPECT_TRUE(list->deleteSelectedRow());
  EXPECT_EQ(list->selectedId(), "2") << "the last row: the one before";
  EXPECT_TRUE(list->deleteRow("0"));
  EXPECT_EQ(list->selectedId(), "2") << "another row: the selection stays";
  EXPECT_TRUE(list->deleteRow("2"));
  EXPECT_FALSE(list->hasSelection());
  // Row events arrive during the call that sends them, as the click test shows, so no yield is
  // needed before checking that none came.
  EXPECT_TRUE(selectedEvents.empty());
}

TEST_F(FieldListCtrlTest, RowsBelowADeletedRowMoveUpAndKeepTheirIds) {
  addNamed("A");
  addNamed("B");
  // This row gets index 2 and id "2". After "1" is deleted its index becomes 1, while its id, by
  // which locateControl reports it, stays "2".
  FieldListCtrl::Row& third = list->addRow();
  auto* label = new wxStaticText(list, wxID_ANY, "label");
  third.setControl("name", label);
  auto& grid = list->body().grid();
  // A grid position is given as row first, then column.
  EXPECT_EQ(grid.GetItemPosition(label), wxGBPosition(2, 0));
  ASSERT_TRUE(list->deleteRow("1"));
  EXPECT_EQ(list->rowIndex("2"), 1u);
  EXPECT_EQ(grid.GetItemPosition(label), wxGBPosition(1, 0));
  // wxALL combines four border bits, so the masked value must equal wxALL; a plain non-zero test
  // would pass with a single side set.
  EXPECT_EQ(grid.FindItem(label)->GetFlag() & wxALL, wxALL) << "re-placed labels get all four sides";
  EXPECT_EQ(list->locateControl(label).rowId, "2");
  EXPECT_EQ(list->locateControl(label).columnId, "name");
}

// The order of ids goes from 0 1 2 to 2 1 0 after the swap, to 1 2 0 after moving "1" up, and back
// to 2 1 0 after moving it down. An unknown id in swapRows throws, unlike a swap with itself,
// which returns false.
TEST_F(FieldListCtrlTest, SwappingAndMovingExchangeGridRows) {
  addNamed("A");
  addNamed("B");
  addNamed("C");
  // The windows are remembered before the swap, so the checks follow the same controls to their
  // new grid rows and do not look them up again by row.
  wxWindow* a = list->row("0").control("name");
  wxWindow* c = list->row("2").control("name");
  EXPECT_TRUE(list->swapRows("0", "2"));
  EXPECT_EQ(list->rowIndexId(0), "2");
  EXPECT_EQ(list->body().grid().GetItemPosition(a), wxGBPosition(2, 0));
  EXPECT_EQ(list->body().grid().GetItemPosition(c), wxGBPosition(0, 0));
  EXPECT_TRUE(list->moveRowUp("1"));
  EXPECT_EQ(list->rowIndexId(0), "1");
  EXPECT_TRUE(list->moveRowDown("1"));
  EXPECT_EQ(list->rowIndexId(1), "1");
  EXPECT_THROW(list->swapRows("0", "x"), std::runtime_error);
}

TEST_F(FieldListCtrlTest, ControlsArePlacedReplacedAndFirstRowPlaceholdersFillGaps) {
  FieldListCtrl::Row& row = list->addRow();
  // The empty first row got placeholders, one a column: id length + 5 spaces.
  auto* placeholder = dynamic_cast<wxStaticText*>(row.control("shown"));
  ASSERT_NE(placeholder, nullptr);
  // The column id "shown" has five letters, and five more spaces make ten.
  EXPECT_EQ(placeholder->GetLabel(), wxString(' ', 10));
  EXPECT_EQ(placeholder->GetName(), "staticText");
  auto* text = new wxTextCtrl(list, wxID_ANY, "x");
  EXPECT_TRUE(row.setControl("name", text)) << "the placeholder was replaced";
  // The control was created under the list; setControl gave it the body as its new parent.
  EXPECT_EQ(text->GetParent(), &list->body());
  EXPECT_EQ(list->locateControl(text).columnId, "name");
  auto* other = new wxTextCtrl(list, wxID_ANY, "y");
  // The weak reference becomes null when the window is destroyed, so the test can ask about the
  // old control without touching a dangling pointer.
  wxWindowRef textRef(text);
  EXPECT_TRUE(row.setControl("name", other));
  // Destruction of the replaced control may wait for the event loop, so it is given the chance to
  // run before the reference is read.
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(textRef) << "the old control was destroyed";
  EXPECT_EQ(row.control("name"), other);
  // An undefined column fails before anything changes.
  auto* stray = new wxTextCtrl(list, wxID_ANY, "z");
  EXPECT_THROW(row.setControl("nothing", stray), std::runtime_error);
  EXPECT_EQ(row.control("nothing"), nullptr);
  // The failed setControl did not place the control in the row, so the test disposes of it itself.
  stray->Destroy();
  EXPECT_TRUE(row.removeControl("name"));
  EXPECT_NE(dynamic_cast<wxStaticText*>(row.control("name")), nullptr) << "the first row is filled again";
  // The value is stored explicitly as a std::string, because any_cast matches the exact stored
  // type; a bare literal would be held as a const char pointer and the cast below would throw.
  row.setData(std::string("payload"));
  EXPECT_EQ(std::any_cast<std::string>(row.data()), "payload");
  EXPECT_THROW(std::any_cast<int>(row.data()), std::bad_any_cast);
  row.clearData();
  EXPECT_FALSE(row.data().has_value());
}

// Rows added under a deferral are laid out once, when it ends, where rows
// added one by one are placed.
TEST_F(FieldListCtrlTest, RowsAddedUnderADeferralAreLaidOutOnceAtItsEnd) {
  // Both lists have proportion 1 in the frame's sizer and the same columns, so they get comparable
  // space and their control positions can be compared directly.
  auto* plainList = new FieldListCtrl(frame, wxID_ANY);
  plainList->setColumnDefinitions(list->columnDefinitions());
  frame->GetSizer()->Add(plainList, 1, wxEXPAND);
  showFrame();
  const auto fill = [](FieldListCtrl& into) {
    for (const char* name : {"first", "second", "third"}) {
      FieldListCtrl::Row& row = into.addRow();
      row.setControl("name", new wxTextCtrl(&into, wxID_ANY, name));
      row.setControl("shown", new wxCheckBox(&into, wxID_ANY, ""));
    }
  };
  // Collects where the "shown" control of each row lies, in row order. Being in the second column,
  // its x depends on the width of the first column and its y on the rows above, so one point per
  // row covers both directions.
  const auto positions = [](const FieldListCtrl& of) {
    std::vector<wxPoint> placed;
    for (unsigned index = 0; index < of.rowCount(); ++index) {
      placed.push_back(of.row(of.rowIndexId(index)).control("shown")->GetPosition());
    }
    return placed;
  };
  fill(*plainList);
  {
    // The deferral lasts as long as this object, so the surrounding block sets the moment at which
    // the layout runs.
    const FieldListCtrl::DeferredLayout once(*list);
    fill(*list);
    // The grid sizer works out its row heights when it lays out, so an empty list here shows that
    // no layout ran while the three rows were added.
    EXPECT_TRUE(list->body().grid().GetRowHeights().empty());
  }
  EXPECT_EQ(list->body().grid().GetRowHeights().size(), 3u);
  EXPECT_EQ(positions(*list), positions(*plainList));
}

TEST_F(FieldListCtrlTest, ColumnWidthsSetMinimumSizes) {
  // The last argument is the column's width: 70 is taken as pixels, while -2 asks for the width of
  // the label's text. The labels "a" and "b" are narrower than both, so the minimum size can only
  // come from the column.
  list->setColumnDefinitions({Column("narrow", "N", false, 0, 1, 70),
                              Column("label", "A rather long column label", false, 0, 1, -2)});
  FieldListCtrl::Row& row = list->addRow();
  auto* small = new wxStaticText(list, wxID_ANY, "a");
  auto* tiny = new wxStaticText(list, wxID_ANY, "b");
  row.setControl("narrow", small);
  row.setControl("label", tiny);
  EXPECT_EQ(small->GetMinSize().x, 70);
  wxClientDC dc(list);
  // The expected width is measured in the default GUI font, since text extents differ from font to
  // font and the comparison is exact.
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  EXPECT_EQ(tiny->GetMinSize().x, dc.GetTextExtent("A rather long column label").x);
}

// Columns given by id alone grow by default, whereas "fixed" does not. The two growing columns
// therefore split what is left of the frame's width, and both become wider when the frame does.
TEST_F(FieldListCtrlTest, GrowableColumnsShareTheSpareWidth) {
  list->setColumnDefinitions({Column("a"), Column("b"), Column("fixed", "fixed", false, 0, 1, -1)});
  FieldListCtrl::Row& row = list->addRow();
  row.setControl("a", new wxStaticText(list, wxID_ANY, "x"));
  row.setControl("b", new wxStaticText(list, wxID_ANY, "y"));
  row.setControl("fixed", new wxStaticText(list, wxID_ANY, "z"));
  showFrame();
  const int a = list->body().columnWidth("a");
  const int b = list->body().columnWidth("b");
  // One pixel of difference is allowed because an odd spare width cannot be split evenly.
  EXPECT_NEAR(a, b, 1);
  EXPECT_GT(a, list->body().columnWidth("fixed"));
  frame->SetSize(wxSize(600, 260));
  tvx::testing::yield_until_idle();
  EXPECT_GT(list->body().columnWidth("a"), a);
}

// A dialog sized to the list's best size shows every column: each row's
// controls and each header label lie inside the list, and the height holds
// the header and the first rows.
TEST_F(FieldListCtrlTest, BestSizeShowsEveryColumnAndTheFirstRows) {
  struct Case {
    const char* name;
    std::vector<Column> columns;
    int rows;
    // The width of each control placed in a row.
    int controlWidth;
  };
  const Case cases[] = {
      {"no columns", {}, 0, 0},
      {"long labels, no rows",
       {Column("a", "A long header label", true, 0, 1, -1), Column("b", "Another long header label", false, 0, 1, -1)},
       0, 0},
      {"wide controls",
       {Column("a", "A", true, 0, 1, -1), Column("b", "B", false, 1, 1, -1), Column("c", "Shown", false, 1, 1, 70)},
       3, 160},
      {"more rows than the best height holds",
       {Column("a", "Code", true, 0, 1, -1), Column("b", "Shown", false, 1, 1, 70)}, 30, 90},
  };
  wxClientDC dc(list);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is reused from case to case. Its rows go before its columns are replaced, and its
    // id counter runs on, so the checks below get ids through rowIndexId and do not assume "0",
    // "1" and so on.
    list->clearRows();
    list->setColumnDefinitions(c.columns);
    {
      // The block ends the deferral before the best size is asked for, so the rows are laid out by
      // then; it also spares the 30-row case a layout for each change.
      const FieldListCtrl::DeferredLayout once(*list);
      for (int r = 0; r < c.rows; ++r) {
        FieldListCtrl::Row& row = list->addRow();
        for (const Column& column : c.columns) {
          row.setControl(column.id, new wxStaticText(list, wxID_ANY, "x", wxDefaultPosition, wxSize(c.controlWidth, -1)));
        }
      }
    }
    const wxSize best = list->GetBestSize();
    // Both sides have a floor of 100 pixels, which is what holds for the case without columns and
    // rows.
    EXPECT_GE(best.x, 100);
    EXPECT_GE(best.y, 100);
    int labels = 0;
    for (const Column& column : c.columns) {
      labels += dc.GetTextExtent(wxString::FromUTF8(column.label)).x;
    }
    EXPECT_GE(best.x, labels);
    // The client size excludes the frame's borders and title, and the sizer gives the whole client
    // area to the list, so the list gets its best size.
    frame->SetClientSize(best);
    showFrame();
    const int bodyWidth = list->body().GetClientSize().x;
    // Only the first bestSizeRows rows are promised to fit; later ones may lie below the visible
    // part and need scrolling.
    for (unsigned r = 0; r < list->rowCount() && r < FieldListCtrl::bestSizeRows; ++r) {
      const FieldListCtrl::Row& row = list->row(list->rowIndexId(r));
      for (const auto& [column, control] : row.controls()) {
        SCOPED_TRACE(column);
        EXPECT_LE(control->GetRect().GetRight(), bodyWidth);
        EXPECT_LE(control->GetRect().GetBottom(), list->body().GetClientSize().y);
      }
    }
    int columnsWidth = 0;
    for (const Column& column : c.columns) {
      columnsWidth += list->body().columnWidth(column.id);
    }
    EXPECT_LE(columnsWidth, bodyWidth + 5);
    // With more rows than that, the best height must stay below the height of all rows stacked, so
    // a long list does not ask for a dialog as tall as its contents.
    if (c.rows > static_cast<int>(FieldListCtrl::bestSizeRows)) {
      int allRows = 0;
      for (unsigned r = 0; r < list->rowCount(); ++r) {
        allRows += list->body().OnGetRowHeight(r);
      }
      EXPECT_LT(best.y, allRows);
    }
  }
  tvx::testing::grab_window(*frame, "field_list_best_size");
}

TEST_F(FieldListCtrlTest, WithoutRowsTheHeaderDividesTheBodyWidth) {
  showFrame();
  // Without rows there are no controls to size the columns by, so each of the two gets half the
  // body in whole pixels; a body 401 wide gives 200.
  EXPECT_EQ(list->body().columnWidth("name"), list->body().GetClientSize().x / 2);
  list->setColumnDefinitions({});
  // With no columns defined, asking for a width gives 0 and does not throw.
  EXPECT_EQ(list->body().columnWidth("name"), 0);
}

TEST_F(FieldListCtrlTest, ClicksSelectRowsAndSendTheEvent) {
  addNamed("Alpha");
  addNamed("Beta");
  showFrame();
  // On a control of the second row.
  wxWindow* text = list->row("1").control("name");
  // The event is made by hand and given to the control itself, so this checks that a press on a
  // child control reaches the list and selects its row. The recorded number is 1, the index of row
  // "1".
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(text);
  text->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(list->selectedId(), "1");
  EXPECT_EQ(selectedEvents, std::vector<int>{1});
  // On the body inside the first row.
  wxMouseEvent onBody(wxEVT_LEFT_DOWN);
  // Three pixels from the right edge and two from the top falls in the first row. The event goes
  // to the body directly, so a control lying at that point would not take it.
  onBody.SetPosition(wxPoint(list->body().GetClientSize().x - 3, 2));
  list->body().GetEventHandler()->ProcessEvent(onBody);
  EXPECT_EQ(list->selectedId(), "0");
  // The extra parentheses are needed because the macro would otherwise split the braced list at
  // its comma.
  EXPECT_EQ(selectedEvents, (std::vector<int>{1, 0}));
  // Below the last row: nothing.
  wxMouseEvent below(wxEVT_LEFT_DOWN);
  // Two rows do not fill the body of a frame 260 high, so a point two pixels above the bottom edge
  // lies below both of them.
  below.SetPosition(wxPoint(5, list->body().GetClientSize().y - 2));
  list->body().GetEventHandler()->ProcessEvent(below);
  EXPECT_EQ(selectedEvents.size(), 2u);
  // Selecting from the program sends nothing.
  list->selectRow("1");
  EXPECT_EQ(selectedEvents.size(), 2u);
}

TEST_F(FieldListCtrlTest, StaticEventTablesReceiveTheRowEventByWindowId) {
  auto* panel = new RowEventTablePanel(frame);
  auto* inner = new FieldListCtrl(panel, 10002);
  inner->setColumnDefinitions({Column("name")});
  inner->addRow().setControl("name", new wxTextCtrl(inner, wxID_ANY, "x"));
  inner->addRow().setControl("name", new wxTextCtrl(inner, wxID_ANY, "y"));
  wxWindow* text = inner->row("1").control("name");
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  text->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(panel->rows, std::vector<int>{1});
  // The frame's handler listens to all ids and would record the event if it got that far. The
  // panel handles it without skipping it, which ends its way up the parents.
  EXPECT_TRUE(selectedEvents.empty()) << "another control's id";
}

// The first row's controls look as those of the rows after it: none takes
// colours of its own as the row is filled, whichever column is set first.
TEST_F(FieldListCtrlTest, TheFirstRowsControlsTakeTheColoursOfTheOthers) {
  // The "name" control is set first, while the new row's other column is still empty. Row "0" is
  // the one that gets placeholders, so it is compared with "1" and "2", which are filled in the
  // same order.
  for (int r = 0; r < 3; ++r) {
    FieldListCtrl::Row& row = list->addRow();
    row.setControl("name", new wxStaticText(list, wxID_ANY, wxString::Format("Code %d", r)));
    row.setControl("shown", new wxCheckBox(list, wxID_ANY, " "));
  }
  showFrame();
  for (const char* column : {"name", "shown"}) {
    SCOPED_TRACE(column);
    const wxWindow* first = list->row("0").control(column);
    ASSERT_NE(first, nullptr);
    for (const char* id : {"1", "2"}) {
      const wxWindow* other = list->row(id).control(column);
      // The Use functions tell whether a colour was set on the control itself. They would show a
      // difference even where the set colour happens to equal the inherited one.
      EXPECT_EQ(first->UseForegroundColour(), other->UseForegroundColour()) << id;
      EXPECT_EQ(first->UseBackgroundColour(), other->UseBackgroundColour()) << id;
      EXPECT_EQ(first->GetForegroundColour(), other->GetForegroundColour()) << id;
      EXPECT_EQ(first->GetBackgroundColour(), other->GetBackgroundColour()) << id;
    }
  }
  // Only the controls of the columns set are in the row's place: no
  // placeholder is left among them.
  unsigned texts = 0;
  // One label per row makes three static texts, since a check box is not one. A placeholder left
  // behind in the first row would make it four.
  for (const wxWindow* child : list->body().GetChildren()) {
    texts += dynamic_cast<const wxStaticText*>(child) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(texts, 3u);
}

TEST_F(FieldListCtrlTest, SelectedRowsTakeHighlightColoursExceptTextFields) {
  addNamed("Alpha");
  addNamed("Beta");
  list->selectRow("1");
  wxWindow* check = list->row("1").control("shown");
  wxWindow* text = list->row("1").control("name");
  EXPECT_EQ(check->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  EXPECT_EQ(check->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  EXPECT_NE(text->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  list->selectRow("0");
  // Selecting another row must also undo the colours of the row left, here by giving the check box
  // the list box background.
  EXPECT_EQ(check->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  EXPECT_TRUE(list->clearSelection());
  EXPECT_FALSE(list->hasSelection());
}

TEST_F(FieldListCtrlTest, HeaderTracksTheMouseAndRepaintsOnChange) {
  addNamed("Alpha");
  showFrame();
  FieldListCtrl::Header& header = list->header();
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition(wxPoint(3, 5));
  header.GetEventHandler()->ProcessEvent(motion);
  EXPECT_EQ(header.hotColumn(), 0);
  // The count is read after the first motion, so the repaint for entering the column is not
  // included. The same motion again must add nothing, and leaving must add exactly one.
  const int repaints = header.repaints();
  header.GetEventHandler()->ProcessEvent(motion);
  EXPECT_EQ(header.repaints(), repaints) << "nothing changed";
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  header.GetEventHandler()->ProcessEvent(leave);
  EXPECT_EQ(header.hotColumn(), -1);
  EXPECT_EQ(header.pressedColumn(), -1);
  EXPECT_EQ(header.repaints(), repaints + 1);
}

// Normal, hovered and pressed header buttons, probed on the first button's
// face right of its label and on the second, untouched button.
TEST_F(FieldListCtrlTest, HeaderButtonsShowHoverAndPress) {
  addNamed("Alpha");
  showFrame();
  FieldListCtrl::Header& header = list->header();
  const int firstWidth = list->body().columnWidth("name");
  // The probes need room: the first is taken 12 pixels left of the button's right edge, and the
  // label is searched for in the first 40 pixels, so a narrower button would bring the two
  // together.
  ASSERT_GT(firstWidth, 60);
  const wxPoint firstFace(firstWidth - 12, header.GetClientSize().y / 2);
  const wxPoint secondFace(firstWidth + 4, header.GetClientSize().y / 2);
  struct Probe {
    tvx::testing::Rgb first;
    tvx::testing::Rgb second;
    int darkLabelPixels = 0;
  };
  const auto probe = [&](const char* name) {
    // The new state must be on the screen before the grab, or the picture would still show the
    // previous one.
    tvx::testing::repaint_now(*frame);
    const std::string shot = tvx::testing::grab_window(header, name);
    Probe seen;
    cairo_surface_t* screen = tvx::testing::read_png(shot);
    EXPECT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
    // Window coordinates are logical and the picture holds device pixels. At a scale of 2, the
    // point (20, 5) is read at (40, 10).
    const double s = header.GetContentScaleFactor();
    const auto at = [&](wxPoint p) {
      return tvx::testing::pixel_rgb(screen, static_cast<int>(p.x * s), static_cast<int>(p.y * s));
    };
    seen.first = at(firstFace);
    seen.second = at(secondFace);
    for (int y = 0; y < header.GetClientSize().y; ++y) {
      for (int x = 0; x < 40; ++x) {
        seen.darkLabelPixels += at(wxPoint(x, y)).red < 128 ? 1 : 0;
      }
    }
    // The surface is released after the last call of at, which reads from it.
    cairo_surface_destroy(screen);
    return seen;
  };
  const auto send = [&](wxEventType type, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(20, 5));
    event.m_leftDown = leftDown;
    header.GetEventHandler()->ProcessEvent(event);
  };
  // The order of the steps matters, as each builds on the state before it: motion makes the button
  // hot, the press comes on the hot button, and the release returns it to hot.
  const Probe normal = probe("field_list_header_normal");
  send(wxEVT_MOTION, false);
  ASSERT_EQ(header.hotColumn(), 0);
  const Probe hot = probe("field_list_header_hot");
  send(wxEVT_LEFT_DOWN, true);
  ASSERT_EQ(header.pressedColumn(), 0);
  const Probe pressed = probe("field_list_header_pressed");
  send(wxEVT_LEFT_UP, false);
  EXPECT_EQ(header.pressedColumn(), -1);
  const Probe released = probe("field_list_header_released");

  const wxColour h = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  // Adds up the differences in red, green and blue, so 0 is the highlight colour itself and a
  // smaller sum means a stronger tint.
  const auto towardsHighlight = [&](const tvx::testing::Rgb& c) {
    return std::abs(c.red - h.Red()) + std::abs(c.green - h.Green()) + std::abs(c.blue - h.Blue());
  };
  EXPECT_LT(towardsHighlight(hot.first), towardsHighlight(normal.first)) << "a hovered button is tinted";
  EXPECT_LT(towardsHighlight(pressed.first), towardsHighlight(hot.first)) << "a pressed one more";
  EXPECT_EQ(released.first, hot.first) << "released under the pointer, it is hovered again";
  for (const Probe* seen : {&hot, &pressed, &released}) {
    EXPECT_EQ(seen->second, normal.second) << "the other button stays normal";
    EXPECT_GT(seen->darkLabelPixels, 10) << "the label shows over the tint";
  }
}

TEST_F(FieldListCtrlTest, SelectingAHiddenRowScrollsItIntoView) {
  for (int i = 0; i < 30; ++i) {
    addNamed("Row " + std::to_string(i));
  }
  showFrame();
  // The test only means something if row 25 starts out of view, so it stops here when the window
  // is tall enough to show it.
  ASSERT_FALSE(list->body().IsRowVisible(25));
  list->selectRow("25");
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(list->body().IsRowVisible(25));
  const wxWindow* text = list->row("25").control("name");
  // Control positions are relative to the body and move as it scrolls, so a y from 0 up to the
  // body's height means that the control is in view.
  EXPECT_GE(text->GetPosition().y, 0);
  EXPECT_LT(text->GetPosition().y, list->body().GetClientSize().y);
  // A later layout keeps the scrolled rows where they are.
  list->body().Layout();
  EXPECT_GE(text->GetPosition().y, 0);
  EXPECT_LT(text->GetPosition().y, list->body().GetClientSize().y);
  EXPECT_FALSE(tvx::testing::grab_window(*list, "field_list_ctrl_scrolled").empty());
}

TEST_F(FieldListCtrlTest, AResizeRepaintsTheHeader) {
  addNamed("Alpha");
  showFrame();
  // Paints still owed from showing the frame are done first, so the count taken next can grow only
  // through what follows.
  tvx::testing::repaint_now(*frame);
  const int paints = list->header().paints();
  frame->SetSize(wxSize(500, 300));
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*frame);
  EXPECT_GT(list->header().paints(), paints);
}

// The header strip, the highlighted row behind its controls and the frame.
TEST_F(FieldListCtrlTest, PaintsHeaderHighlightAndFrame) {
  addNamed("Alpha");
  addNamed("Beta");
  addNamed("Gamma");
  showFrame();
  list->selectRow("1");
  tvx::testing::repaint_now(*frame);
  const std::string shot = tvx::testing::grab_window(*list, "field_list_ctrl");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  const double s = list->GetContentScaleFactor();
  auto at = [&](wxPoint p) {
    return tvx::testing::pixel_rgb(screen, static_cast<int>(p.x * s), static_cast<int>(p.y * s));
  };
  auto rgb = [](const wxColour& c) { return tvx::testing::Rgb{c.Red(), c.Green(), c.Blue()}; };
  // The picture covers the whole list, so points in the body or header are shifted by that child's
  // position within the list.
  const wxPoint bodyOrigin = list->body().GetPosition();
  // The height of row 0 is also the y at which row 1, the selected one, begins; two pixels further
  // down is inside it.
  const int rowTop = list->body().OnGetRowHeight(0);
  const int bodyRight = list->body().GetClientSize().x - 2;
  EXPECT_EQ(at(bodyOrigin + wxPoint(bodyRight, rowTop + 2)), rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)))
      << "the selected row's full width";
  // The same x in row 0 must keep the list box colour, so the highlight does not spill into the
  // row above.
  EXPECT_EQ(at(bodyOrigin + wxPoint(bodyRight, 2)), rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
  int dark = 0;
  const wxPoint header = list->header().GetPosition();
  for (int y = 0; y < list->header().GetSize().y; ++y) {
    for (int x = 0; x < 60; ++x) {
      dark += at(header + wxPoint(x, y)).red < 128 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 10) << "the first column's label";
  cairo_surface_destroy(screen);
}

} // namespace
} // namespace tvx::ui::wx
