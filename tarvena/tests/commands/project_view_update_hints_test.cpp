/*
 * Pins down the flag sets and texts of the hints that accompany view updates, and how a received
 * hint object is read back. A hint couples a typed bit set with a description, and
 * hints_from_update_object turns a wxObject pointer into a usable hint, falling back to sync and
 * refresh when the object is not one.
 */
#include "tvx/app/commands/project_view_update_hints.hpp"

#include <gtest/gtest.h>

#include <wx/event.h>

#include <type_traits>

namespace {

using tvx::app::ProjectViewUpdateHints;
using tvx::ui::wx::ViewUpdateFlags;
namespace view_update = tvx::ui::wx::view_update;

// Hints are typed: a bare number makes no flag set and no hint, so no
// sender can pass one.
static_assert(!std::is_convertible_v<int, ViewUpdateFlags>);
// The check above rules out implicit conversion; this one rules out explicit construction too, so
// the tests below go through fromBits for raw numbers.
static_assert(!std::is_constructible_v<ViewUpdateFlags, int>);
static_assert(!std::is_constructible_v<ProjectViewUpdateHints, int, wxString>);
static_assert(std::is_constructible_v<ProjectViewUpdateHints, ViewUpdateFlags, wxString>);

// The named sets carry the values the stored hints and logs have.
TEST(ProjectViewUpdateHintsFlags, TheNamedSetsAreTheUsualFlagSets) {
  // The sets build on one another: refresh is 0x20, sync adds 0x10, and reschedule adds 0x01 to
  // sync, giving 0x31. The scroll variants add 0x40.
  EXPECT_EQ(view_update::refresh.bits(), 0x20);
  EXPECT_EQ(view_update::sync.bits(), 0x30);
  EXPECT_EQ(view_update::reschedule.bits(), 0x31);
  EXPECT_EQ(view_update::reorganize.bits(), 0x34);
  EXPECT_EQ(view_update::reorganize_all.bits(), 0x38);
  EXPECT_EQ(view_update::reschedule_all.bits(), 0x39);
  EXPECT_EQ(view_update::reorganize_all_scroll.bits(), 0x78);
  EXPECT_EQ(view_update::reschedule_all_scroll.bits(), 0x79);
  EXPECT_EQ(view_update::reschedule_when(false), ViewUpdateFlags());
  EXPECT_EQ((view_update::sync | view_update::reschedule_when(true)), view_update::reschedule);
  EXPECT_EQ(view_update::reschedule_all.without(ProjectViewUpdateHints::Reschedule), view_update::reorganize_all);
}

TEST(ProjectViewUpdateHintsText, ListsTheSetFlagsInTableOrderAfterTheDescription) {
  struct Case {
    std::int32_t flags;
    const char* description;
    const char* text;
  };
  // Flags are listed from the lowest bit up: 0x78 is 0x08 + 0x10 + 0x20 + 0x40, hence four names.
  // An empty description prints as Unknown.
  const Case cases[] = {
      {0x30, "default", "default -> [Sync UI, Refresh All Windows]"},
      {0x00, "", "Unknown -> []"},
      {0x7F, "all",
       "all -> [Reschedule, Force Reschedule, Reorganize, Reorganize All, Sync UI, Refresh All Windows, Scroll To "
       "Activity]"},
      {0x78, "activity create command do", "activity create command do -> [Reorganize All, Sync UI, Refresh All "
                                           "Windows, Scroll To Activity]"},
      // Bits above 0x40 mean nothing.
      {0x181, "high bits", "high bits -> [Reschedule]"},
      {0x20, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9 -> [Refresh All Windows]"},
  };
  for (const Case& c : cases) {
    const ProjectViewUpdateHints hints(tvx::ui::wx::ViewUpdateFlags::fromBits(c.flags), wxString::FromUTF8(c.description));
    EXPECT_EQ(hints.toString(), c.text) << c.flags;
  }
}

TEST(ProjectViewUpdateHintsObject, DefaultsToSyncAndRefreshAndCopiesBothMembers) {
  const ProjectViewUpdateHints made;
  EXPECT_EQ(made.flags.bits(), 0x30);
  EXPECT_TRUE(made.description.empty());

  ProjectViewUpdateHints copy(tvx::ui::wx::ViewUpdateFlags::fromBits(0x39), "fill cell command do");
  ProjectViewUpdateHints assigned;
  assigned = copy;
  EXPECT_EQ(assigned.flags.bits(), 0x39);
  EXPECT_EQ(assigned.description, "fill cell command do");
  EXPECT_TRUE(assigned.has(ProjectViewUpdateHints::Reschedule));
  EXPECT_FALSE(assigned.has(ProjectViewUpdateHints::ForceReschedule));

  // Made through the class information, as the document/view framework can.
  wxObject* created = wxCreateDynamicObject("ProjectViewUpdateHints");
  // wxWidgets returns null for a class name that is not registered; stopping here keeps the next
  // line from dereferencing it. The caller owns the created object.
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(static_cast<ProjectViewUpdateHints*>(created)->flags.bits(), 0x30);
  delete created;
}

TEST(ProjectViewUpdateHintsObject, AMissingOrForeignHintIsTheDefault) {
  const ProjectViewUpdateHints sent(tvx::ui::wx::ViewUpdateFlags::fromBits(0x04), "changing filters");
  const wxCommandEvent foreign;
  struct Case {
    const wxObject* hint;
    std::int32_t flags;
    const char* description;
  };
  const Case cases[] = {
      {&sent, 0x04, "changing filters"},
      {nullptr, 0x30, "default"},
      {&foreign, 0x30, "default"},
  };
  for (const Case& c : cases) {
    // A wxCommandEvent is a wxObject too, so a foreign object fits the same pointer type and must
    // be told apart at run time. A genuine hint passes unchanged: 0x04 gains no sync or refresh
    // bits. The fallback is described as "default", whereas a default-constructed hint has an
    // empty description.
    const ProjectViewUpdateHints applied = tvx::app::hints_from_update_object(c.hint);
    EXPECT_EQ(applied.flags.bits(), c.flags);
    EXPECT_EQ(applied.description, c.description);
  }
}

} // namespace
