/*
 * Checks how long choice entries are shortened in the middle to a character limit, so that the
 * start and the end stay readable, and when an entry is left whole.
 */
#include "tvx/ui/wx/widgets/choice_entry_texts.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(ChoiceEntryTexts, LongEntriesKeepTheirStartAndEndSoThatTheyReadApart) {
  const std::vector<std::string> entries = {
      "Default (HS2 - 8h x 5d Working Week (Enabling Works))",
      "HS2 - 8h x 5d Working Week (Enabling Works)",
      "HS2 - 8h x 5d Working Week (Main Works)",
      "Standard",
  };
  const std::vector<std::string> texts = choice_entry_texts(entries, 32);
  ASSERT_EQ(texts.size(), entries.size());
  // The limit of 32 splits into 15 characters, the ellipsis and 16 characters. The literal is
  // broken after \xA6 because the E that follows is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(texts[0], "Default (HS2 - \xE2\x80\xA6" "Enabling Works))");
  EXPECT_EQ(texts[1], "HS2 - 8h x 5d W\xE2\x80\xA6(Enabling Works)");
  EXPECT_EQ(texts[2], "HS2 - 8h x 5d W\xE2\x80\xA6" "eek (Main Works)");
  EXPECT_EQ(texts[3], "Standard") << "a short entry stays whole";
}

TEST(ChoiceEntryTexts, CountsCharactersNotBytesAndShowsWholeWhatWouldReadAlike) {
  // Twelve characters, of which two take two bytes each.
  const std::vector<std::string> umlauts = choice_entry_texts({"\xC3\x9C" "bersicht-\xC3\xA4" "b"}, 12);
  EXPECT_EQ(umlauts[0], "\xC3\x9C" "bersicht-\xC3\xA4" "b");
  EXPECT_EQ(choice_entry_texts({"\xC3\x9C" "bersicht-\xC3\xA4" "bc"}, 12)[0],
            "\xC3\x9C" "bers\xE2\x80\xA6" "ht-\xC3\xA4" "bc");
  // Two entries that differ only in the middle would both shorten alike.
  const std::vector<std::string> alike = {"Calendar one of the north site", "Calendar two of the north site"};
  // At 20 both would become "Calendar ", the ellipsis and "north site", so both stay at their full
  // 30 characters.
  EXPECT_EQ(choice_entry_texts(alike, 20), alike);
  EXPECT_TRUE(choice_entry_texts({}, 20).empty());
}

} // namespace
} // namespace tvx::ui::wx
