/*
 * Checks how the line numbers of activities are read from a layout element into a map keyed by
 * activity uuid. The fixture holds one storepoint with the single activity A and runs each XML
 * text through the reader. The file version decides whether entries are matched by uuid or by id.
 */
#include "tvx/convert/project_file/network_lines_reader.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace tvx {
namespace {

class NetworkLinesReader : public ::testing::Test {
protected:
  // The storepoint is given the project's address, so project_ must stay declared before
  // storepoint_.
  NetworkLinesReader() : storepoint_("S", BaseUnit::Days, &project_) {
    storepoint_.createActivity(Activity("A", uuid_a_, &storepoint_));
  }
  NetworkLines read(const std::string& layout, FileFormatVersion version) {
    document_.Parse(layout.c_str());
    // The map starts with a stale entry, so an empty result shows that the reader clears what it
    // is handed.
    NetworkLines lines{{boost::uuids::uuid{{9}}, 9}};
    load_network_lines(*document_.FirstChildElement("layout"), version, storepoint_, lines);
    return lines;
  }

  Project project_;
  Storepoint storepoint_;
  boost::uuids::uuid uuid_a_{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xa}};
  tinyxml2::XMLDocument document_;
};

TEST_F(NetworkLinesReader, NothingStoredGivesNoLines) {
  EXPECT_TRUE(read("<layout/>", {5, 7}).empty());
  EXPECT_TRUE(read("<layout><network_lines/></layout>", {5, 7}).empty());
}

TEST_F(NetworkLinesReader, ByUuidFrom51AndByIdBefore) {
  const std::string layout = "<layout><network_lines>"
                             "<network_activity line=\"7\" id=\"A\" uuid=\"00000000-0000-0000-0000-00000000000a\"/>"
                             "<network_activity line=\"12abc\" id=\"-1\" uuid=\"00000000-0000-0000-0000-00000000000b\"/>"
                             "</network_lines></layout>";
  const NetworkLines by_uuid = read(layout, {5, 1});
  // By uuid, the second entry is kept although the storepoint has no such activity. By id, "-1"
  // finds nothing and the entry is dropped.
  EXPECT_EQ(by_uuid.size(), 2u);
  EXPECT_EQ(by_uuid.at(uuid_a_), 7);
  const NetworkLines by_id = read(layout, {4, 9});
  EXPECT_EQ(by_id.size(), 1u);
  EXPECT_EQ(by_id.at(uuid_a_), 7);
}

TEST_F(NetworkLinesReader, LineTexts) {
  const auto line = [this](const std::string& text) {
    const NetworkLines lines = read("<layout><network_lines><network_activity line=\"" + text +
                                        "\" uuid=\"00000000-0000-0000-0000-00000000000a\"/></network_lines></layout>",
                                    {5, 7});
    // An entry with a refused number is left out of the map, which shows here as no value.
    return lines.empty() ? std::optional<std::int32_t>() : std::optional<std::int32_t>(lines.at(uuid_a_));
  };
  EXPECT_EQ(line("7"), 7);
  EXPECT_EQ(line("-3"), -3);
  EXPECT_EQ(line("0"), 0);
  // Reading stops at the first character that isn't a digit, but there must be a number at the
  // very start: a plus sign or a space is refused. 99999999999 doesn't fit 32 bits.
  EXPECT_EQ(line("12abc"), 12);
  EXPECT_FALSE(line("+4").has_value());
  EXPECT_FALSE(line(" 4").has_value());
  EXPECT_FALSE(line("x").has_value());
  EXPECT_FALSE(line("99999999999").has_value());
  EXPECT_FALSE(line("").has_value());
}

TEST_F(NetworkLinesReader, UnknownIdIsWarnedAndLaterEntryWins) {
  testing::LogCapture log;
  const NetworkLines lines = read("<layout><network_lines><network_activity line=\"1\" id=\"Z\"/>"
                                  "<network_activity line=\"1\" id=\"A\"/><network_activity line=\"2\" id=\"A\"/>"
                                  "</network_lines></layout>",
                                  {5, 0});
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.at(uuid_a_), 2);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Invalid Activity requested \"Z\""));
}

} // namespace
} // namespace tvx
