#include "tvx/convert/project_file/start_tag_end.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

constexpr std::size_t npos = std::string_view::npos;

TEST(StartTagEnd, FirstCloseOutsideQuotedValues) {
  struct Case {
    const char* text;
    std::size_t end;
  };
  const Case cases[] = {
      {"<a>", 2},
      {"<a x=\"1\">", 8},
      {"<a x=\">\">", 8},
      {"<a x='\">' y=\"'>\">", 16},
      {"<a x=\"1\"/>", 9},
      {"<a x=\"1", npos},
      {"<a x=\"1\"", npos},
      {"<a x='1\">'>", 10},
      {"<a", npos},
      {"", npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(start_tag_end(c.text, 0), c.end);
    EXPECT_EQ(start_tag_end(c.text, 0, TagBlocks::Sse2), c.end);
    EXPECT_EQ(start_tag_end_by_searches(c.text, 0), c.end);
  }
}

// Tags of quoted values, '>' and the other quote inside values, values
// and tags longer than a block, unclosed values and tags, placed after
// fillers of every length up to two blocks and cut at every length: the
// block walk answers as the searches do, in blocks of either width.
TEST(StartTagEnd, BlocksAnswerAsTheSearches) {
  const std::string long_value(150, 'v');
  const std::string tags[] = {
      "<activity id=\"A1\" description=\"Plant 'north' > south\" uuid=\"d7a1eb56\" notes=\"\">",
      "<r p='x\"y' q=\"a'b\" s='>'/>",
      "<activity id=\"A2\" description=\"The contractor's > plan\" code='x\" > y' notes=\"it's\"/>",
      "<v x=\"" + long_value + "\" y='" + long_value + "' z=\"\">",
      "<e x=\"\"\"\" y=''''>",
      "<q x=\"" + long_value + "'>",
      "<q x='" + long_value,
      "<n" + long_value + ">",
      "<m a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\" j=\"10\" k=\"11\"/>",
  };
  for (const std::string& tag : tags) {
    for (std::size_t filler = 0; filler <= 130; ++filler) {
      const std::string whole = std::string(filler, '"') + tag + "<after x=\">\">";
      for (std::size_t length = filler; length <= whole.size(); ++length) {
        const std::string_view text(whole.data(), length);
        const std::size_t searched = start_tag_end_by_searches(text, filler + 1);
        ASSERT_EQ(start_tag_end(text, filler + 1), searched) << tag << " after " << filler << ", cut at " << length;
        ASSERT_EQ(start_tag_end(text, filler + 1, TagBlocks::Sse2), searched)
            << tag << " after " << filler << ", cut at " << length << " in blocks of 16 bytes";
      }
    }
  }
}

// Tags of one kind of quote, as the writer quotes, whose blocks are judged
// whole: '>' inside values, quotes and closes at every place in a block,
// values across blocks and the text cut at every length.
TEST(StartTagEnd, BlocksOfOneKindOfQuoteAnswerAsTheSearches) {
  const std::string long_value(70, 'v');
  const std::string tags[] = {
      " a=\">\" b=\"x>y\" c=\"" + long_value + ">\" d=\"\" e=\">>\">",
      " a=\"" + long_value + "\"" + long_value + "\">\">",
      " a=\"1\" b=\"2\"/>",
      " a=\"" + long_value,
  };
  for (const std::string& tag : tags) {
    for (std::size_t pad = 0; pad <= 64; ++pad) {
      const std::string whole = "<w" + std::string(pad, ' ') + tag + "<after x=\">\">";
      for (std::size_t length = 1; length <= whole.size(); ++length) {
        const std::string_view text(whole.data(), length);
        const std::size_t searched = start_tag_end_by_searches(text, 1);
        ASSERT_EQ(start_tag_end(text, 1), searched) << tag << " after " << pad << ", cut at " << length;
        ASSERT_EQ(start_tag_end(text, 1, TagBlocks::Sse2), searched)
            << tag << " after " << pad << ", cut at " << length << " in blocks of 16 bytes";
      }
    }
  }
}

} // namespace
} // namespace tvx
