/*
 * Checks the column settings dialog in two ways: built on a column, with its controls and
 * editedColumn() read directly, and run modally through run_column_settings(). The fixture
 * supplies the project and the layout that the dialog is given, and open() hands back the live
 * dialog. A test changes controls first and asks for the edited column afterwards; the column
 * passed in stays as it was.
 */
#include "tvx/ui/wx/dialogs/column_settings.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

class ColumnSettingsTest : public ::testing::Test {
protected:
  ColumnSettingsTest() : layout(generate_uuid(), "Plan") {
    layout.setStorepoint(project.createStorepoint("Current", true));
  }
  // Destroy() only queues a top-level window for deletion. The yield lets that deletion happen
  // while project and layout, which the dialog was given, still exist.
  ~ColumnSettingsTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  ColumnSettings& open(const Column& column) {
    dialog = new ColumnSettings(column, &project, layout, nullptr);
    return *dialog;
  }

  Project project;
  GanttLayout layout;
  // Holds one dialog: a second open() in the same test would replace the pointer, and the
  // destructor would destroy just the later one.
  ColumnSettings* dialog = nullptr;
};

TEST_F(ColumnSettingsTest, ABlankColumnShowsNoVarianceRowAndKeepsItsValues) {
  const Column blank{Blank{}, "Spacer", 40};
  ColumnSettings& settings = open(blank);
  EXPECT_EQ(settings.GetId(), 10013);
  EXPECT_EQ(settings.GetTitle(), "Column Settings");
  EXPECT_EQ(settings.dataSourceLabel->GetLabel(), "Blank");
  EXPECT_FALSE(settings.varianceFromLabel->IsShown());
  EXPECT_FALSE(settings.varianceFromChoice->IsShown());
  EXPECT_EQ(settings.editedColumn(blank), blank);
}

TEST_F(ColumnSettingsTest, VarianceFromWidthAndATwoLineLabel) {
  const Column variance{Variance{ActivityDataTag{ActivityDataTarget::EarlyStart}, VarianceStorepoint::NextStorepoint},
                        "", 1};
  ColumnSettings& settings = open(variance);
  EXPECT_EQ(settings.dataSourceLabel->GetLabel(), "Early Start Variance");
  EXPECT_TRUE(settings.varianceFromChoice->IsShown());
  EXPECT_EQ(settings.varianceFromChoice->GetCount(), 5u);
  EXPECT_EQ(settings.varianceFromChoice->GetStringSelection(), "Next Storepoint");
  // The column arrives with width 1, the spin control shows 2, and the edited column carries that
  // 2 back.
  EXPECT_EQ(settings.widthSpin->GetValue(), 2);
  settings.varianceFromChoice->SetStringSelection("Above Comparison");
  settings.labelText->SetValue("Start\nVariance");
  const Column edited = settings.editedColumn(variance);
  EXPECT_EQ(std::get<Variance>(edited.data).storepoint, VarianceStorepoint::AboveComparison);
  EXPECT_EQ(edited.width, 2);
  EXPECT_EQ(edited.label, "Start\nVariance");
  // Sizes are compared only after the dialog is shown and idle, when layout has run.
  settings.Show();
  tvx::testing::yield_until_idle();
  // GTK's spin button keeps the width it needs.
  EXPECT_GE(settings.widthSpin->GetSize().x, settings.widthSpin->GetBestSize().x);
  EXPECT_FALSE(tvx::testing::grab_window(settings, "column_settings").empty());
}

TEST_F(ColumnSettingsTest, AWideColumnSurvivesOkAndCancelChangesNothing) {
  const Column wide{ColumnDataTag{ActivityDataTag{ActivityDataTarget::Description}}, "Name", 900};
  {
    // The block ends the OK answer's life before the Cancel answer below is installed. Width 900
    // must come back unchanged, so a spin range ending lower would fail here.
    tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_OK; });
    const std::optional<Column> edited = run_column_settings(wide, &project, layout, nullptr);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, wide);
  }
  tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
  EXPECT_EQ(run_column_settings(wide, &project, layout, nullptr), std::nullopt);
}

} // namespace
} // namespace tvx::ui::wx
