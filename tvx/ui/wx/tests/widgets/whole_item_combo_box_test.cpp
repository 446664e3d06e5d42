#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>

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

} // namespace
} // namespace tvx::ui::wx
