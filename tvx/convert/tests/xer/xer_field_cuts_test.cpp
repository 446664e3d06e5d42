#include "tvx/convert/xer/xer_field_cuts.hpp"

#include "tvx/convert/xer/xer_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Lines of every length around the sixteen-byte blocks, with tabs and quotes
// at the blocks' edges, against the plain cut: every field up to the last
// one asked for, and whether it holds a quote.
TEST(XerFieldCuts, CutsAsTheFieldSplitDoesUpToTheFieldAskedFor) {
  std::vector<std::string> lines = {"",
                                    "\t",
                                    "\t\t",
                                    "%R",
                                    "%R\t",
                                    "%R\t1\t\tx",
                                    "\"",
                                    "a\"b\tc",
                                    "\"quoted\ttab\"\t\"a\"\"b\"\t5",
                                    std::string(40, '\t'),
                                    std::string(33, '"'),
                                    "%R\t" + std::string(14, 'x') + "\t" + std::string(15, 'y') + "\"\t\"z"};
  // Each length up to three blocks, and each place of a tab, then of a quote.
  for (std::size_t size = 1; size <= 49; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::string line(size, 'v');
      line[at] = '\t';
      lines.push_back(line);
      line[size - 1 - at] = '"';
      lines.push_back(line);
      // Fields of a few bytes, as most are.
      std::string fields;
      for (std::size_t i = 0; i < size; ++i) {
        fields += (i + at) % 3 == 0 ? '\t' : (i * 7 + at) % 11 == 0 ? '"' : 'f';
      }
      lines.push_back(fields);
    }
  }
  XerFieldCuts cuts;
  for (const std::string& line : lines) {
    const std::vector<std::string_view> fields = split_xer_fields(line);
    for (std::size_t last = 0; last <= fields.size() + 2; ++last) {
      cuts.cut(line, last);
      for (std::size_t position = 0; position <= last; ++position) {
        SCOPED_TRACE("line '" + line + "', last " + std::to_string(last) + ", field " + std::to_string(position));
        ASSERT_EQ(cuts.has(position), position < fields.size());
        if (position < fields.size()) {
          EXPECT_EQ(cuts.field(position), fields[position]);
          EXPECT_EQ(cuts.quoted(position), fields[position].find('"') != std::string_view::npos);
        }
      }
    }
  }
}

// A cut kept and taken up after other lines were cut (longer, shorter,
// with quotes where the kept one has none and back) reads as the line cut
// afresh.
TEST(XerFieldCuts, AKeptCutTakenUpReadsAsTheLineCutAgain) {
  const std::vector<std::string> lines = {"%R\t1\t\tx",
                                          "%R\t" + std::string(40, 'a') + "\t\"q\"\t" + std::string(70, '\t') + "end",
                                          "",
                                          "%R\t\"a\tb\"\t5",
                                          "%R\t7\t8\t9\t10"};
  const std::size_t last = 12;
  XerFieldCuts cuts;
  std::vector<std::size_t> bounds = {42};
  std::vector<XerFieldCuts::Kept> kept;
  for (const std::string& line : lines) {
    cuts.cut(line, last);
    kept.push_back(cuts.keep(bounds));
  }
  // Taken up in another order than they were kept, each after another cut.
  for (const std::size_t i : {3u, 0u, 4u, 1u, 2u, 1u}) {
    cuts.cut(lines[(i + 1) % lines.size()], last);
    cuts.takeUp(lines[i], bounds, kept[i]);
    XerFieldCuts fresh;
    fresh.cut(lines[i], last);
    for (std::size_t position = 0; position <= last; ++position) {
      SCOPED_TRACE("line " + std::to_string(i) + ", field " + std::to_string(position));
      ASSERT_EQ(cuts.has(position), fresh.has(position));
      if (fresh.has(position)) {
        EXPECT_EQ(cuts.field(position), fresh.field(position));
        EXPECT_EQ(cuts.quoted(position), fresh.quoted(position));
      }
    }
  }
}

} // namespace
} // namespace tvx
