#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {
namespace {

std::vector<wxString> items_of(const wxComboBox& combo) {
  std::vector<wxString> items;
  for (unsigned i = 0; i < combo.GetCount(); ++i) {
    items.push_back(combo.GetString(i));
  }
  return items;
}

// Items appended, inserted at the front, between others and at the end
// hold their texts in place; picking one by its place shows its text in
// the entry, as the toolkit's own combo does; client data stays with its
// item.
TEST(WholeItemComboBoxTest, ItemsTakeTheirPlacesAndShowWhenPicked) {
  struct Step {
    const char* text;
    int at;  // -1 appends
  };
  const std::vector<Step> steps{{"Build", -1}, {"Design", 0}, {"Handover", -1}, {"Commission", 2}, {"Ünïcode ✓", 4}};
  const std::vector<wxString> expected{"Design", "Build", "Commission", "Handover", wxString::FromUTF8("Ünïcode ✓")};

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Combo");
  auto* combo = new WholeItemComboBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                      wxTE_PROCESS_ENTER);
  for (const Step& step : steps) {
    const wxString text = wxString::FromUTF8(step.text);
    if (step.at < 0) {
      combo->Append(text, new wxStringClientData(text));
    } else {
      combo->Insert(text, static_cast<unsigned>(step.at), new wxStringClientData(text));
    }
  }
  ASSERT_EQ(items_of(*combo), expected);
  // Every item took the one-step insertion: a failed look-up of it would
  // fall back to the toolkit's own, which shows the same, only slower.
  EXPECT_EQ(combo->toolkitInsertions(), 0u);
  for (unsigned i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].utf8_string());
    combo->SetSelection(static_cast<int>(i));
    EXPECT_EQ(combo->GetSelection(), static_cast<int>(i));
    EXPECT_EQ(combo->GetValue(), expected[i]);
    EXPECT_EQ(combo->FindString(expected[i], true), static_cast<int>(i));
    const auto* data = dynamic_cast<wxStringClientData*>(combo->GetClientObject(i));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetData(), expected[i]);
  }
  combo->Delete(1);
  EXPECT_EQ(combo->GetString(1), "Commission");
  combo->Clear();
  EXPECT_EQ(combo->GetCount(), 0u);
  combo->Append("Again");
  EXPECT_EQ(items_of(*combo), std::vector<wxString>{"Again"});
  frame->Destroy();
}

// GTK's own calls, looked up in the library the toolkit has loaded (its
// headers are not part of the build), to give the combo's parts the events
// a user's wheel and focus give them.
template <typename Call> Call gtk_call(const char* name) {
  auto call = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, name));
  EXPECT_NE(call, nullptr) << name;
  return call;
}

struct ButtonSearch {
  void* button = nullptr;
};

void find_toggle_button(void* widget, void* search) {
  static const auto typeCheck = gtk_call<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto toggleType = gtk_call<unsigned long (*)()>("gtk_toggle_button_get_type");
  static const auto containerType = gtk_call<unsigned long (*)()>("gtk_container_get_type");
  static const auto forall = gtk_call<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");
  auto* found = static_cast<ButtonSearch*>(search);
  if (found->button != nullptr) {
    return;
  }
  if (typeCheck(widget, toggleType()) != 0) {
    found->button = widget;
  } else if (typeCheck(widget, containerType()) != 0) {
    forall(widget, &find_toggle_button, search);
  }
}

// The combo's arrow button.
void* arrow_button(wxComboBox& combo) {
  static const auto forall = gtk_call<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");
  ButtonSearch search;
  forall(combo.GetHandle(), &find_toggle_button, &search);
  return search.button;
}

// One notch of the wheel over the widget, passed on as GTK passes events
// on: to the widget, then up to its parents until one takes it.
void wheel_over(void* widget, bool down) {
  static const auto eventNew = gtk_call<void* (*)(int)>("gdk_event_new");
  static const auto eventFree = gtk_call<void (*)(void*)>("gdk_event_free");
  static const auto propagate = gtk_call<void (*)(void*, void*)>("gtk_propagate_event");
  static const auto widgetWindow = gtk_call<void* (*)(void*)>("gtk_widget_get_window");
  static const auto ref = gtk_call<void* (*)(void*)>("g_object_ref");
  // The start of GdkEventScroll; GDK_SCROLL is 31, GDK_SCROLL_UP 0, DOWN 1.
  struct ScrollStart {
    int type;
    void* window;
    signed char sendEvent;
    unsigned time;
    double x;
    double y;
    unsigned state;
    int direction;
  };
  void* event = eventNew(31);
  auto* scroll = static_cast<ScrollStart*>(event);
  scroll->window = ref(widgetWindow(widget));
  scroll->sendEvent = 1;
  scroll->direction = down ? 1 : 0;
  propagate(widget, event);
  eventFree(event);
}

std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HeldItemsTest : public ::testing::Test {
protected:
  HeldItemsTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Combo", wxPoint(40, 40), wxSize(400, 120));
    held = new WholeItemComboBox(frame, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxDefaultSize, 0, nullptr,
                                 wxTE_PROCESS_ENTER);
    given = new WholeItemComboBox(frame, wxID_ANY, wxEmptyString, wxPoint(10, 50), wxDefaultSize, 0, nullptr,
                                  wxTE_PROCESS_ENTER);
    for (const wxString& text : texts) {
      items.push_back(text);
    }
    held->holdItems(items);
    given->Append(items);
  }
  ~HeldItemsTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  const std::vector<wxString> texts{"<none>", "Design", "design", "A value whose name runs as long as a sentence",
                                    wxString::FromUTF8("Ünïcode ✓")};
  wxArrayString items;
  wxFrame* frame = nullptr;
  WholeItemComboBox* held = nullptr;
  WholeItemComboBox* given = nullptr;
};

// Until the toolkit needs them, the held items answer as the toolkit's
// would: count, texts, look-up, the best size, and picking one by its place.
TEST_F(HeldItemsTest, HeldItemsAnswerAsItemsGiven) {
  EXPECT_TRUE(held->holdsItems());
  // Drawn alike: GTK greys the button of a combo with no items of its own.
  frame->Show();
  tvx::testing::yield_until_idle();
  const std::string heldShot = tvx::testing::grab_window(*held, "combo_items_held");
  const std::string givenShot = tvx::testing::grab_window(*given, "combo_items_given");
  ASSERT_FALSE(heldShot.empty());
  ASSERT_FALSE(givenShot.empty());
  EXPECT_EQ(file_bytes(heldShot), file_bytes(givenShot));
  EXPECT_TRUE(held->holdsItems());
  EXPECT_EQ(items_of(*held), items_of(*given));
  EXPECT_EQ(held->GetBestSize(), given->GetBestSize());
  struct Find {
    const char* text;
    bool caseSensitive;
  };
  for (const Find find : std::vector<Find>{{"design", false}, {"design", true}, {"DESIGN", true}, {"Ünïcode ✓", true},
                                           {"absent", false}}) {
    SCOPED_TRACE(find.text);
    EXPECT_EQ(held->FindString(wxString::FromUTF8(find.text), find.caseSensitive),
              given->FindString(wxString::FromUTF8(find.text), find.caseSensitive));
  }
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    SCOPED_TRACE(i);
    held->SetSelection(i);
    given->SetSelection(i);
    EXPECT_EQ(held->GetValue(), given->GetValue());
    EXPECT_EQ(held->GetSelection(), given->GetSelection());
    EXPECT_EQ(held->GetStringSelection(), given->GetStringSelection());
  }
  // Typing forgets the item picked.
  held->ChangeValue("typed");
  given->ChangeValue("typed");
  EXPECT_EQ(held->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(given->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(held->holdsItems());
}

// Each way the toolkit comes to need the items gives them, in order and
// after any taken since, with the item picked and the text the entry shows.
TEST_F(HeldItemsTest, TheItemsGoToTheToolkitWhenNeeded) {
  struct Need {
    const char* name;
    std::function<void(WholeItemComboBox&)> act;
  };
  const std::vector<Need> needs{
      {"popup", [](WholeItemComboBox& combo) { combo.Popup(); }},
      {"toolkit popup", [](WholeItemComboBox& combo) { combo.wxComboBox::Popup(); }},
      {"key", [](WholeItemComboBox& combo) {
         wxKeyEvent key(wxEVT_KEY_DOWN);
         key.m_keyCode = WXK_DOWN;
         key.SetEventObject(&combo);
         combo.GetEventHandler()->ProcessEvent(key);
       }},
      {"client data", [](WholeItemComboBox& combo) { combo.SetClientObject(1, new wxStringClientData("x")); }},
      {"append", [](WholeItemComboBox& combo) { combo.Append("Added"); }},
      {"release", [](WholeItemComboBox& combo) { combo.releaseItems(); }},
  };
  frame->Show();
  tvx::testing::yield_until_idle();
  for (const Need& need : needs) {
    SCOPED_TRACE(need.name);
    held->Clear();
    held->holdItems(items);
    held->SetSelection(3);
    ASSERT_TRUE(held->holdsItems());
    need.act(*held);
    held->Dismiss();
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(held->holdsItems());
    std::vector<wxString> expected = texts;
    if (std::string_view(need.name) == "append") {
      expected.emplace_back("Added");
    }
    EXPECT_EQ(items_of(*held), expected);
    EXPECT_EQ(held->wxComboBox::GetSelection(), 3);
    EXPECT_EQ(held->GetValue(), texts[3]);
    EXPECT_EQ(held->toolkitInsertions(), 0u);
  }
}

// A click on the combo's button opens its list with the items in it.
TEST_F(HeldItemsTest, AClickOnTheButtonGivesTheItemsBeforeTheListOpens) {
  frame->Show();
  frame->Raise();
  tvx::testing::yield_until_idle();
  const wxRect box = held->GetScreenRect();
  int opened = 0;
  held->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent&) { ++opened; });
  wxUIActionSimulator simulator;
  simulator.MouseMove(box.GetRight() - 8, box.GetTop() + box.GetHeight() / 2);
  simulator.MouseClick();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(held->holdsItems());
  EXPECT_EQ(items_of(*held), texts);
  held->Dismiss();
  tvx::testing::yield_until_idle();
}

// The wheel over the arrow button steps the item picked, as GTK passes it up
// to the combo, and tells of it; with no item picked it does nothing.
TEST_F(HeldItemsTest, TheWheelOverTheButtonStepsAsWithItemsGiven) {
  struct Turn {
    int picked;
    bool down;
    int expected;
  };
  frame->Show();
  // The focus gives the items: it stays away from the combo holding them.
  given->SetFocus();
  tvx::testing::yield_until_idle();
  for (const Turn turn : std::vector<Turn>{{1, true, 2}, {1, false, 0}, {4, true, 4}, {wxNOT_FOUND, true, wxNOT_FOUND}}) {
    SCOPED_TRACE(::testing::Message() << "picked " << turn.picked << (turn.down ? " down" : " up"));
    held->Clear();
    held->holdItems(items);
    for (WholeItemComboBox* combo : {held, given}) {
      SCOPED_TRACE(combo == held ? "held" : "given");
      combo->ChangeValue("");
      if (turn.picked != wxNOT_FOUND) {
        combo->SetSelection(turn.picked);
      }
      ASSERT_EQ(combo->holdsItems(), combo == held);
      int told = 0;
      auto count = [&told](wxCommandEvent&) { ++told; };
      combo->Bind(wxEVT_COMBOBOX, count);
      void* button = arrow_button(*combo);
      ASSERT_NE(button, nullptr);
      wheel_over(button, turn.down);
      tvx::testing::yield_until_idle();
      combo->Unbind(wxEVT_COMBOBOX, count);
      EXPECT_EQ(combo->GetSelection(), turn.expected);
      EXPECT_EQ(combo->GetValue(), turn.expected == wxNOT_FOUND ? wxString() : texts[turn.expected]);
      EXPECT_EQ(told, turn.expected != turn.picked ? 1 : 0);
    }
  }
}

// A change of the text forgets the item picked, even when a later change
// brings its text back: no item is picked then and none is told of, and
// none is picked when the items go to the toolkit.
TEST_F(HeldItemsTest, AChangedTextForgetsTheItemPicked) {
  struct Change {
    const char* name;
    std::function<void(WholeItemComboBox&, const wxString&)> act;
  };
  const std::vector<Change> changes{
      {"changed twice without events",
       [](WholeItemComboBox& combo, const wxString& text) {
         combo.ChangeValue("x");
         combo.ChangeValue(text);
       }},
      {"set twice",
       [](WholeItemComboBox& combo, const wxString& text) {
         combo.SetValue("x");
         combo.SetValue(text);
       }},
      {"emptied and written back",
       [](WholeItemComboBox& combo, const wxString& text) {
         combo.SelectAll();
         combo.WriteText("");
         combo.WriteText(text);
       }},
  };
  frame->Show();
  given->SetFocus();
  tvx::testing::yield_until_idle();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    held->Clear();
    held->holdItems(items);
    for (WholeItemComboBox* combo : {held, given}) {
      SCOPED_TRACE(combo == held ? "held" : "given");
      combo->SetSelection(1);
      ASSERT_EQ(combo->holdsItems(), combo == held);
      int told = 0;
      auto count = [&told](wxCommandEvent&) { ++told; };
      combo->Bind(wxEVT_COMBOBOX, count);
      change.act(*combo, texts[1]);
      tvx::testing::yield_until_idle();
      combo->Unbind(wxEVT_COMBOBOX, count);
      EXPECT_EQ(combo->GetValue(), texts[1]);
      EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
      EXPECT_EQ(told, 0);
    }
    EXPECT_TRUE(held->holdsItems());
    held->releaseItems();
    EXPECT_EQ(held->wxComboBox::GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(held->GetValue(), texts[1]);
  }
}

// The keyboard focus on any part of the combo gives the items: keys the
// arrow button takes move over them, and wx hears none of them.
TEST_F(HeldItemsTest, TheFocusGivesTheItems) {
  static const auto grabFocus = gtk_call<void (*)(void*)>("gtk_widget_grab_focus");
  struct Focus {
    const char* name;
    std::function<void(WholeItemComboBox&)> act;
    bool beforeTheItems;  // the focus is there as the items come
  };
  const std::vector<Focus> focuses{
      {"entry", [](WholeItemComboBox& combo) { combo.SetFocus(); }, false},
      {"arrow button", [](WholeItemComboBox& combo) { grabFocus(arrow_button(combo)); }, false},
      {"entry already", [](WholeItemComboBox& combo) { combo.SetFocus(); }, true},
  };
  frame->Show();
  frame->Raise();
  tvx::testing::yield_until_idle();
  for (const Focus& focus : focuses) {
    SCOPED_TRACE(focus.name);
    given->SetFocus();
    tvx::testing::yield_until_idle();
    held->Clear();
    if (focus.beforeTheItems) {
      focus.act(*held);
      tvx::testing::yield_until_idle();
    }
    held->holdItems(items);
    held->SetSelection(3);
    if (!focus.beforeTheItems) {
      ASSERT_TRUE(held->holdsItems());
      focus.act(*held);
      tvx::testing::yield_until_idle();
    }
    EXPECT_FALSE(held->holdsItems());
    EXPECT_EQ(items_of(*held), texts);
    EXPECT_EQ(held->wxComboBox::GetSelection(), 3);
  }
}

} // namespace
} // namespace tvx::ui::wx
