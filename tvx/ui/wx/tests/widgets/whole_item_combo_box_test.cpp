#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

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

} // namespace
} // namespace tvx::ui::wx
