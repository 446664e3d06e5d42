#include "tvx/convert/project_file/uuid_text_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Read once, again (from the table) and after other texts took slots, each
// text reads as uuid_from_string reads it.
TEST(UuidTextCache, ReadsEveryTextAsTheGeneralReadingDoesTimeAfterTime) {
  std::vector<std::string> texts{
      "1863fabf-8e3c-4c27-a23c-40d614fe9e0d",
      "1863FABF-8E3C-4C27-A23C-40D614FE9E0D",
      // The same head and tail as the first, another middle.
      "1863fabf-8e3c-4c27-a23d-40d614fe9e0d",
      "00000000-0000-0000-0000-000000000000",
      // Canonical length, not a UUID: never kept.
      "1863fabf-8e3c-4c27-a23c-40d614fe9e0g",
      "1863fabf+8e3c-4c27-a23c-40d614fe9e0d",
      "1863fabf8e3c4c27a23c40d614fe9e0d----",
      // Other lengths, read the general way.
      "",
      "{1863fabf-8e3c-4c27-a23c-40d614fe9e0d}",
      "1863fabf8e3c4c27a23c40d614fe9e0d",
      "1863fabf-8e3c-4c27-a23c-40d614fe9e0",
  };
  // The first with one byte of its middle changed, which leaves the head
  // and tail the table is keyed by: a dash becomes a digit, a digit another.
  for (std::size_t at = 8; at < 28; ++at) {
    std::string text = texts.front();
    text[at] = text[at] == '-' ? '0' : text[at] == 'a' ? 'b' : 'a';
    texts.push_back(text);
  }
  // Enough others that every slot of the table is taken and retaken.
  for (int i = 0; i < 3000; ++i) {
    char text[37];
    std::snprintf(text, sizeof text, "%08x-8e3c-4c27-a23c-%012x", static_cast<unsigned>(i * 2654435761U),
                  static_cast<unsigned>(i));
    texts.emplace_back(text);
  }
  UuidTextCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& text : texts) {
      EXPECT_EQ(cache.read(text), uuid_from_string(text)) << round << " " << text;
    }
  }
}

} // namespace
} // namespace tvx
