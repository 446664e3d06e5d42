/*
 * Pins down how update hints, a set of bit flags with a description, read as text, copy, and come
 * out of the untyped object that a document/view update carries. The flag bits decide which names
 * the text lists, and hints_from_update_object falls back to default hints when it gets no usable
 * object. Flags 0x30 are therefore expected both in a freshly made object and in that fallback,
 * though only the fallback is described as "default".
 */
#include "tvx/app/view/project_view_update_hints.hpp"

#include <gtest/gtest.h>

#include <wx/event.h>

namespace {

using tvx::app::ProjectViewUpdateHints;

TEST(ProjectViewUpdateHintsText, ListsTheSetFlagsInTableOrderAfterTheDescription) {
  struct Case {
    std::int32_t flags;
    const char* description;
    const char* text;
  };
  // 0x30 is 0x10 plus 0x20, so it lists Sync UI and Refresh All Windows. An empty description
  // reads as Unknown.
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
    const ProjectViewUpdateHints hints(c.flags, wxString::FromUTF8(c.description));
    EXPECT_EQ(hints.toString(), c.text) << c.flags;
  }
}

TEST(ProjectViewUpdateHintsObject, DefaultsToSyncAndRefreshAndCopiesBothMembers) {
  const ProjectViewUpdateHints made;
  EXPECT_EQ(made.flags, 0x30);
  EXPECT_TRUE(made.description.empty());

  ProjectViewUpdateHints copy(0x39, "fill cell command do");
  ProjectViewUpdateHints assigned;
  assigned = copy;
  EXPECT_EQ(assigned.flags, 0x39);
  EXPECT_EQ(assigned.description, "fill cell command do");
  // 0x39 is 0x01, 0x08, 0x10 and 0x20, so Reschedule is set while ForceReschedule, 0x02, is not.
  EXPECT_TRUE(assigned.has(ProjectViewUpdateHints::Reschedule));
  EXPECT_FALSE(assigned.has(ProjectViewUpdateHints::ForceReschedule));

  // Made through the class information, as the document/view framework can.
  wxObject* created = wxCreateDynamicObject("ProjectViewUpdateHints");
  // The lookup by name gives null for an unregistered class, so this must hold before the cast.
  // The caller owns the object.
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(static_cast<ProjectViewUpdateHints*>(created)->flags, 0x30);
  delete created;
}

TEST(ProjectViewUpdateHintsObject, AMissingOrForeignHintIsTheDefault) {
  const ProjectViewUpdateHints sent(0x04, "changing filters");
  // A wxObject of another class, which must not be read as hints.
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
    const ProjectViewUpdateHints applied = tvx::app::hints_from_update_object(c.hint);
    EXPECT_EQ(applied.flags, c.flags);
    EXPECT_EQ(applied.description, c.description);
  }
}

} // namespace
