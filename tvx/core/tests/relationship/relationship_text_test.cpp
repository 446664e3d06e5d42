/*
 * Checks the text form of relationship lists in both directions: activity links, ID references and
 * plain activity lists are written out, and text is read back into links against a storepoint. The
 * fixture fills that storepoint with IDs picked to clash with type codes and lag suffixes, so a
 * test can tell which split of a text the reader prefers. Links hold pointers to the storepoint's
 * activities, so expected values are built through the same look-up the checks use. Reading yields
 * an optional: the tests keep apart an empty list, a list with unknown items left out, and a
 * failure.
 */
#include "tvx/core/relationship/relationship_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using tvx::testing::SS;
using tvx::testing::SF;
using tvx::testing::FS;
using tvx::testing::FF;

using tvx::testing::days;

class RelationshipTextTest : public ::testing::Test {
protected:
  RelationshipTextTest() : storepoint("Planned", BaseUnit::Days, nullptr) {
    // "ROOFS" and "ROO", "FS", "S", "2d" and "A1 " with its trailing blank exist for the ambiguous
    // reader cases; removing one changes what those texts resolve to.
    for (const char* id : {"A100", "B200", "C300", "A1", "B2", "2d", "ROOFS", "ROO", "A1 ", "FS", "S"}) {
      storepoint.createActivity(Activity(id, &storepoint));
    }
    milestone = storepoint.createActivity(Activity("M1", &storepoint));
    // A start milestone has just a start, which is what the coercion test needs from M1.
    milestone->setType(ActivityType::StartMilestone);
  }

  Activity* at(const char* id) { return storepoint.findActivityById(id); }

  Storepoint storepoint;
  Activity* milestone;
};

TEST_F(RelationshipTextTest, WritesEveryItem) {
  const std::vector<Predecessor> links{
      {at("A100"), FS, days(0), false},
      {at("B200"), SS, days(5), true},
      {at("C300"), FF, BaseSpan{-2, BaseUnit::Weeks}, false},
  };
  EXPECT_EQ(links_to_str(links), "A100FS, B200SS+5d*, C300FF-2w");
  EXPECT_EQ(links_to_str(std::vector<Predecessor>{}), "");

  // A zero lag is left out whatever its unit, so 0 weeks gives "A100FS". Otherwise the sign, the
  // count and a unit letter follow the code; minutes carry no letter, hence "+30". The driving
  // star comes last.
  struct Case {
    BaseSpan lag;
    bool driving;
    std::string_view text;
  };
  for (const Case& c : {Case{days(0), true, "A100FS*"}, Case{BaseSpan{8, BaseUnit::Hours}, false, "A100FS+8h"},
                        Case{BaseSpan{0, BaseUnit::Weeks}, false, "A100FS"},
                        Case{BaseSpan{3, BaseUnit::Months}, false, "A100FS+3m"},
                        Case{BaseSpan{-1, BaseUnit::Years}, false, "A100FS-1y"},
                        Case{BaseSpan{30, BaseUnit::Minutes}, false, "A100FS+30"}}) {
    const std::vector<Successor> one{{at("A100"), FS, c.lag, c.driving}};
    EXPECT_EQ(links_to_str(one), c.text);
  }
  // The value 9 lies outside the enumerators: the code is left out while the lag is still written,
  // giving "A100+1d".
  const std::vector<Successor> unknown{{at("A100"), static_cast<RelationshipType>(9), days(1), false}};
  EXPECT_EQ(links_to_str(unknown), "A100+1d");

  // References carry their ID as text, so X1 and X2 can be written although the storepoint has no
  // such activities.
  const std::vector<PredecessorRef> refs{{{}, "X1", SF, days(-1), false}, {{}, "X2", FS, days(0), true}};
  EXPECT_EQ(id_links_to_str(refs), "X1SF-1d, X2FS*");

  const std::vector<const Activity*> activities{at("A1"), at("B2")};
  EXPECT_EQ(activity_ids_to_str(activities), "A1, B2");
  const std::vector<ActivityRef> activity_refs{{{}, "Q"}, {{}, "R"}, {{}, "S"}};
  EXPECT_EQ(activity_refs_to_str(activity_refs), "Q, R, S");
}

TEST_F(RelationshipTextTest, ReadsBackWhatItWrites) {
  const auto links = links_from_str<Predecessor>("A100FS, B200SS+5d*, C300FF-2w", storepoint);
  ASSERT_TRUE(links);
  const std::vector<Predecessor> expected{
      {at("A100"), FS, days(0), false},
      {at("B200"), SS, days(5), true},
      {at("C300"), FF, BaseSpan{-2, BaseUnit::Weeks}, false},
  };
  // Equality takes in the activity pointers, so this also proves that the links point at the
  // storepoint's own activities and not at copies.
  EXPECT_EQ(*links, expected);
  EXPECT_EQ(links_to_str(*links), "A100FS, B200SS+5d*, C300FF-2w");

  // Hour lags keep their unit both ways.
  const std::vector<Successor> hourly{{at("A100"), FS, BaseSpan{8, BaseUnit::Hours}, false}};
  const auto back = links_from_str<Successor>(links_to_str(hourly), storepoint);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, hourly);
}

struct ReadCase {
  std::string_view text;
  // Each expected item: ID, type, lag, driving. Empty optional: failure.
  std::optional<std::vector<std::tuple<std::string, RelationshipType, BaseSpan, bool>>> links;
};

TEST_F(RelationshipTextTest, ReaderCases) {
  using Items = std::vector<std::tuple<std::string, RelationshipType, BaseSpan, bool>>;
  // The type code is split off the end of an ID before the ID is looked up: "ROOFS" becomes ROO
  // with FS even though ROOFS exists, and "SSS" becomes S with SS. A bare "FS" leaves nothing for
  // an ID, so it is the ID itself with the default type. No comma is needed after a code: "A1FS2d"
  // gives A1 and then 2d. Blanks before an item are skipped, those after an ID belong to it. A lag
  // too large to hold counts as zero, and a lag without a letter means days.
  const ReadCase cases[] = {
      {"A1", Items{{"A1", FS, days(0), false}}},
      {"A1SS", Items{{"A1", SS, days(0), false}}},
      {"A1 FS", Items{{"A1 ", FS, days(0), false}}},
      {" A1, B2", Items{{"A1", FS, days(0), false}, {"B2", FS, days(0), false}}},
      {"A1FS2d", Items{{"A1", FS, days(0), false}, {"2d", FS, days(0), false}}},
      {"A1,,B2", Items{{"A1", FS, days(0), false}, {"B2", FS, days(0), false}}},
      {"A1,", Items{{"A1", FS, days(0), false}}},
      {"a1fs", std::nullopt},
      {"X9", std::nullopt},
      {"X9, A1", Items{{"A1", FS, days(0), false}}},
      {"   ", std::nullopt},
      {"A1FS+3", Items{{"A1", FS, days(3), false}}},
      {"A1FS-3", Items{{"A1", FS, days(-3), false}}},
      {"A1FS+2w", Items{{"A1", FS, BaseSpan{2, BaseUnit::Weeks}, false}}},
      {"A1FS+8h*", Items{{"A1", FS, BaseSpan{8, BaseUnit::Hours}, true}}},
      {"A1SF*", Items{{"A1", SF, days(0), true}}},
      {"ROOFSFS", Items{{"ROOFS", FS, days(0), false}}},
      {"ROOFS", Items{{"ROO", FS, days(0), false}}},
      {"FS", Items{{"FS", FS, days(0), false}}},
      {"SSS", Items{{"S", SS, days(0), false}}},
      {"A1FS+99999999999d", Items{{"A1", FS, days(0), false}}},
      {"A1FS+99999999999", Items{{"A1", FS, days(0), false}}},
      {"A1FF+5d*, B2", Items{{"A1", FF, days(5), true}, {"B2", FS, days(0), false}}},
      {"\tA1", Items{{"A1", FS, days(0), false}}},
  };
  // Has to exist before the first read, or messages of earlier cases would escape the check at the
  // end.
  testing::LogCapture log;
  for (const ReadCase& c : cases) {
    const auto links = links_from_str<Successor>(c.text, storepoint);
    // Fatal on purpose: past this point both optionals are either filled or empty, so the single
    // test of links also covers the access to c.links.
    ASSERT_EQ(links.has_value(), c.links.has_value()) << c.text;
    if (!links) {
      continue;
    }
    // Equal sizes are required before the loop indexes both lists with the same i.
    ASSERT_EQ(links->size(), c.links->size()) << c.text;
    for (std::size_t i = 0; i < links->size(); ++i) {
      const auto& [id, type, lag, driving] = (*c.links)[i];
      EXPECT_EQ((*links)[i].activity, at(id.c_str())) << c.text << " #" << i;
      EXPECT_EQ((*links)[i].type, type) << c.text << " #" << i;
      EXPECT_EQ((*links)[i].lag, lag) << c.text << " #" << i;
      EXPECT_EQ((*links)[i].driving, driving) << c.text << " #" << i;
    }
  }
  // The reader logs nothing.
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(RelationshipTextTest, ItemsNamingNoActivityAreListedWhenAsked) {
  // String views own no characters; the texts read here are literals, so the views stay valid for
  // the comparisons.
  std::vector<std::string_view> unknown;
  // An unknown item is listed by its ID alone: "Q1FF+2d" is reported as "Q1", without type and
  // lag. The one known item is enough for the read to succeed.
  const auto links = links_from_str<Predecessor>("X9, A1SS, Q1FF+2d", storepoint, &unknown);
  ASSERT_TRUE(links);
  EXPECT_EQ(links->size(), 1u);
  EXPECT_EQ(unknown, (std::vector<std::string_view>{"X9", "Q1"}));
  unknown.clear();
  // With no item left the read fails, yet the list of unknown IDs is filled all the same, so a
  // caller can still say what was wrong.
  EXPECT_FALSE(links_from_str<Successor>("X9", storepoint, &unknown));
  EXPECT_EQ(unknown, (std::vector<std::string_view>{"X9"}));
}

// Differs from the text of three blanks in the reader cases, which is a failure.
TEST_F(RelationshipTextTest, EmptyTextIsAnEmptyList) {
  const auto links = links_from_str<Predecessor>("", storepoint);
  ASSERT_TRUE(links);
  EXPECT_TRUE(links->empty());
}

// As a successor M1 can be reached by FS, so the type stays. As a predecessor it has no finish to
// leave from: FS turns into SS and FF into SF, each keeping the successor's end.
TEST_F(RelationshipTextTest, TypesAreCoercedForTheFoundActivity) {
  const auto successors = links_from_str<Successor>("M1FS", storepoint);
  ASSERT_TRUE(successors);
  EXPECT_EQ((*successors)[0].type, FS);
  const auto predecessors = links_from_str<Predecessor>("M1FS", storepoint);
  ASSERT_TRUE(predecessors);
  EXPECT_EQ((*predecessors)[0].type, SS);
  const auto finish = links_from_str<Predecessor>("M1FF", storepoint);
  EXPECT_EQ((*finish)[0].type, SF);
}

TEST_F(RelationshipTextTest, LongTextsAreReadInOnePass) {
  std::string text;
  text.reserve(1 << 20);
  // Each piece has 18 characters and two items. The loop stops after 58,255 pieces, at 1,048,590
  // characters, so 116,510 links are expected; the trailing comma and blank add no item.
  while (text.size() < (1u << 20)) {
    text += "A100FS+1d*, B200, ";
  }
  const auto links = links_from_str<Predecessor>(text, storepoint);
  ASSERT_TRUE(links);
  EXPECT_EQ(links->size(), text.size() / 18 * 2);

  // One megabyte without a comma: a single ID that names no activity.
  const std::string run(1 << 20, 'F');
  // No time is measured here, but a reader that went back over the text for each character would
  // need about 2^40 steps for this megabyte and stall the test.
  EXPECT_FALSE(links_from_str<Predecessor>(run, storepoint));
  const std::string blanks(1 << 20, ' ');
  EXPECT_FALSE(links_from_str<Predecessor>(blanks, storepoint));
}

} // namespace
} // namespace tvx
