#include "tvx/ui/wx/dialogs/format_critical.hpp"

#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <initializer_list>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The method radio box, the threshold spins and the check boxes take, on
// every page made, the sizes the toolkit measures for them: a page made
// after another takes those the first measured, and a page of a larger font
// measures its own.
TEST(FormatCriticalSizes, EveryPageMadeGivesItsFixedControlsTheSizesTheyMeasure) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Critical");
  auto* larger = new wxPanel(frame);
  wxFont font = frame->GetFont();
  font.SetPointSize(font.GetPointSize() + 4);
  larger->SetFont(font);
  struct Case {
    const char* name;
    wxWindow* parent;
  };
  const std::vector<Case> cases{
      {"made first", frame}, {"made again", frame}, {"of a larger font", larger}, {"of it again", larger}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* page = new FormatCritical(nullptr, test.parent, wxSize(267, 185));
    for (wxControl* control : std::initializer_list<wxControl*>{
             page->methodRadio, page->criticalSpin, page->nearSpin, page->nearCriticalCheck, page->blendCheck,
             page->tasksCheck, page->milestonesCheck, page->barsCheck, page->outlineCheck,
             page->outlineIfOverriddenCheck, page->relationshipsCheck}) {
      const wxSize made = control->GetEffectiveMinSize();
      control->InvalidateBestSize();
      const wxSize measured = control->GetBestSize();
      EXPECT_EQ(made.y, measured.y) << control->GetClassInfo()->GetClassName();
      EXPECT_GE(made.x, measured.x) << control->GetClassInfo()->GetClassName();
    }
    EXPECT_EQ(page->criticalSpin->GetEffectiveMinSize(), page->nearSpin->GetEffectiveMinSize());
    page->Destroy();
  }
  frame->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx
