/*
 * Runs settings texts through settings_text_out_of_bounds and compares the answer: no value for a
 * text within bounds, otherwise the first bound broken, with its line number. The cases are built
 * from repeated key segments and brackets, and many come in pairs, one at a limit and one just
 * past it.
 */
#include "tvx/core/config/settings_file_bounds.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// "name.name.…" of `count` segments.
std::string dotted(int count, const std::string& name = "k") {
  // The first segment is already there, so the loop adds count - 1 more: dotted(3) is "k.k.k".
  std::string key = name;
  for (int i = 1; i < count; ++i) {
    key += "." + name;
  }
  return key;
}

std::string repeated(const std::string& part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += part;
  }
  return text;
}

struct BoundsCase {
  const char* what;
  std::string text;
  // No value when the text keeps to all bounds; otherwise the whole message, with lines counted
  // from 1.
  std::optional<std::string> problem;
};

// The limits are written out instead of taken from the constants, so a changed limit fails these
// cases.
const std::string too_many_segments = "a key of more than 32 segments";
const std::string too_deep = "values nested more than 64 deep";

std::vector<BoundsCase> bounds_cases() {
  // Depth adds up the header's segments, the key's segments and each open array or inline table. A
  // header and a key of 32 segments each reach 64 and pass; one array more makes 65. Three inline
  // tables with keys of 20 segments give 1 + 3 * 21 = 64, with 21 segments 1 + 3 * 22 = 67. In the
  // line of the most bytes, six bytes surround the x's: five before them and the closing quote.
  return {
      {"empty", "", std::nullopt},
      {"a usual file",
       "# settings 1.2.3\n[ui.developer_tools]\nenable = true\n[convert_server]\nport = 81\n"
       "ratios = [1.5, 2.25, 3.125, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5,"
       " 18.5, 19.5, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5, 26.5, 27.5, 28.5, 29.5, 30.5, 31.5, 32.5, 33.5]\n"
       "when = 2024-03-05T14:07:09.123\nat = 07:30:00.5\n[[recent]]\npath = '/home/a.b/c.d.e'\n",
       std::nullopt},
      {"dots and brackets inside strings and comments",
       "path = \"" + dotted(100) + "\" # " + dotted(100) + "\nother = '[[[[" + dotted(100) + "'\n" +
           "\"" + dotted(100) + "\" = 1\n",
       std::nullopt},
      {"a multi-line string holding header-like lines",
       "text = \"\"\"\n[" + dotted(100) + "]\n\\\"\"\" still inside \"\"\"\"\nlater = '''\n[" + dotted(100) +
           "]'''\n[" + dotted(33) + "]\n",
       too_many_segments + " (line 6)"},
      {"a key of the most segments", dotted(32) + " = 1\n", std::nullopt},
      {"a key of one segment too many", "a = 1\n" + dotted(33) + " = 1\n", too_many_segments + " (line 2)"},
      {"a header of one segment too many", "\n\n[" + dotted(33) + "]\n", too_many_segments + " (line 3)"},
      {"a header of 20000 segments", "[" + dotted(20'000, "t") + "]\n", too_many_segments + " (line 1)"},
      {"header and key at the deepest", "[" + dotted(32) + "]\n" + dotted(32) + " = 1\n", std::nullopt},
      {"header and key one deeper", "[" + dotted(32) + "]\n" + dotted(32) + " = [1]\n", too_deep + " (line 2)"},
      {"the header's depth ends with the next header",
       "[" + dotted(32) + "]\na = 1\n[b]\n" + dotted(32) + " = [[[1]]]\n", std::nullopt},
      {"inline tables with dotted keys",
       "a = " + repeated("{" + dotted(20) + " = ", 3) + "1" + repeated("}", 3) + "\n", std::nullopt},
      {"inline tables with dotted keys too deep",
       "a = " + repeated("{" + dotted(21) + " = ", 3) + "1" + repeated("}", 3) + "\n", too_deep + " (line 1)"},
      {"keys after commas in an inline table do not add up",
       "a = {" + dotted(30) + " = 1, " + dotted(30) + " = 2, " + dotted(30) + " = { x = 3 }}\n", std::nullopt},
      {"arrays over many lines", "a = [\n" + repeated("[\n", 62) + "1" + repeated("]\n", 63) + "b = 2\n",
       std::nullopt},
      {"arrays over many lines too deep", "a = [\n" + repeated("[\n", 63) + "1" + repeated("]\n", 64),
       too_deep + " (line 64)"},
      {"many shallow arrays on one line", "a = [" + repeated("[1], ", 1000) + "]\n", std::nullopt},
      {"a line of the most bytes", "a = '" + std::string(max_settings_line_bytes - 6, 'x') + "'", std::nullopt},
      {"a line one byte longer", "b = 1\na = '" + std::string(max_settings_line_bytes - 5, 'x') + "'\n",
       "line 2 is longer than 65536 bytes"},
      {"a dotted key of 50000 segments", dotted(50'000, "a") + " = 1\n", "line 1 is longer than 65536 bytes"},
  };
}

TEST(SettingsFileBounds, FindsTheFirstBoundATextBreaks) {
  for (const BoundsCase& c : bounds_cases()) {
    EXPECT_EQ(settings_text_out_of_bounds(c.text), c.problem) << c.what;
  }
}

} // namespace
} // namespace tvx
