/*
 * Loads small storepoint texts and checks the links that come out of them: which are kept, which
 * are dropped, and how type, lag and driving flag are read. The fixture wraps a test's
 * relationship elements in a fixed set of activities, loads the text as a given file version and
 * hands back the storepoint's relationships. Most tests compare those directly, while the larger
 * ones compare a joint load with single loads, or walk the successor links of the activities. Log
 * captures have to exist before the load whose messages they check. A last test reads the
 * checker's explanations, which also name activities by id.
 */
#include "storepoint_file_test.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <string>
#include <vector>

namespace tvx {
namespace {

// B and C are scheduled, so their links keep a driving flag.
constexpr const char* two_activities =
    "<activities><activity id=\"A\" type=\"FinishMilestone\"/>"
    "<activity id=\"B\" early_start=\"20240102T000000\" early_finish=\"20240103T000000\"/>"
    "<activity id=\"C\" early_start=\"20240108T000000\" early_finish=\"20240109T000000\"/></activities>";

class RelationshipsReader : public testing::StorepointFile {
protected:
  // A, B and C are the only activities, so any other id in the markup is unknown. The version
  // defaults to a current one, where lags are written as words such as "5 days".
  std::vector<Relationship> links(const std::string& relationships, const std::string& version = "5.7") {
    return only(std::string(two_activities) + "<relationships>" + relationships + "</relationships>", version)
        .getRelationships();
  }
  // Files before 0.53 write the storepoint's dates in the old text form.
  std::vector<Relationship> old_links(const std::string& relationships) {
    // Only B and C exist here, with durations in the letter form that this version uses. The
    // project is stored in the fixture so that it outlives this call, since the links lead back to
    // its activities.
    project_ = load("<storepoint name=\"S\" uuid=\"00000000-0000-0000-0000-000000000001\" "
                    "start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Mon, 01 Jan 2024 00:00:00\">"
                    "<activities><activity id=\"B\" duration=\"d1\" remainingDuration=\"d1\"/>"
                    "<activity id=\"C\" duration=\"d1\" remainingDuration=\"d1\"/></activities><relationships>" +
                        relationships + "</relationships></storepoint>",
                    "0.52");
    // If the count is wrong, at(0) below still ends the test with an exception and not with a read
    // past the end.
    EXPECT_EQ(project_->storepoints().size(), 1u);
    return project_->storepoints().at(0)->getRelationships();
  }
};

// The element's name plays no part: link and relationship are read alike. driving="FALSE" still
// gives a driving link, as only the lower-case "false" switches the flag off.
TEST_F(RelationshipsReader, AnyChildNameTypeLagAndDriving) {
  const auto read = links("<link predecessor=\"B\" successor=\"C\" type=\"FinishToStart\" lag=\"5 days\" "
                          "driving=\"FALSE\"/>"
                          "<relationship predecessor=\"B\" successor=\"C\" type=\"StartToStart\" driving=\"false\"/>");
  ASSERT_EQ(read.size(), 2u);
  // The order of the returned links is not taken for granted, so each is picked by its type. If
  // neither were FinishToStart, the type check below would fail.
  const bool finish_first = read[0].type() == RelationshipType::FinishToStart;
  const Relationship& finish_to_start = read[finish_first ? 0 : 1];
  const Relationship& start_to_start = read[finish_first ? 1 : 0];
  EXPECT_EQ(start_to_start.type(), RelationshipType::StartToStart);
  EXPECT_EQ(finish_to_start.lag(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_TRUE(finish_to_start.drivingFlag());
  EXPECT_FALSE(start_to_start.drivingFlag());
}

// Each case spoils one thing: the case of the type, the successor's id, or the predecessor, which
// is missing. Only the link is lost; the load itself goes on.
TEST_F(RelationshipsReader, UnknownTypesAndActivitiesAreDropped) {
  EXPECT_TRUE(links("<r predecessor=\"B\" successor=\"C\" type=\"finishtostart\"/>").empty());
  EXPECT_TRUE(links("<r predecessor=\"B\" successor=\"X\" type=\"FinishToStart\"/>").empty());
  EXPECT_TRUE(links("<r successor=\"C\" type=\"FinishToStart\"/>").empty());
}

// Links read together, where one may name the predecessor the link before
// named, give what each gives read alone, with the same look-up warnings:
// a known predecessor repeated, an unknown one repeated, one known again
// after an unknown one, empty and missing names.
TEST_F(RelationshipsReader, LinksReadTogetherGiveWhatEachGivesAlone) {
  // The order of the rows matters. X, then B again, checks that a failed look-up does not linger,
  // and BB checks that a name which merely begins like a known one is not taken for it.
  const std::vector<std::string> table{
      "<r predecessor=\"B\" successor=\"C\" type=\"FinishToStart\"/>",
      "<r predecessor=\"B\" successor=\"C\" type=\"StartToStart\" lag=\"2 days\"/>",
      "<r predecessor=\"B\" successor=\"X\" type=\"FinishToStart\"/>",
      "<r predecessor=\"B\" successor=\"A\" type=\"FinishToFinish\" driving=\"true\"/>",
      "<r predecessor=\"X\" successor=\"C\" type=\"FinishToStart\"/>",
      "<r predecessor=\"X\" successor=\"B\" type=\"FinishToStart\"/>",
      "<r predecessor=\"B\" successor=\"C\" type=\"FinishToFinish\"/>",
      "<r predecessor=\"BB\" successor=\"C\" type=\"FinishToStart\"/>",
      "<r predecessor=\"\" successor=\"C\" type=\"FinishToStart\"/>",
      "<r predecessor=\"\" successor=\"B\" type=\"FinishToStart\"/>",
      "<r successor=\"C\" type=\"FinishToStart\"/>",
      "<r predecessor=\"C\" successor=\"B\" type=\"StartToFinish\"/>",
      "<r predecessor=\"A\" successor=\"B\" type=\"StartToStart\"/>",
      "<r predecessor=\"A\" successor=\"C\" type=\"FinishToStart\"/>",
  };
  // Keeps only the warnings about unknown activities, so other messages of a load do not disturb
  // the comparison.
  const auto look_ups = [](const testing::LogCapture& log) {
    std::vector<std::string> warned;
    for (const std::string& text : log.texts(LogLevel::warning)) {
      if (text.starts_with("Invalid Activity requested")) {
        warned.push_back(text);
      }
    }
    return warned;
  };
  // Turns each link into one line of text and sorts the lines, because the joint load and the
  // single loads need not give their links in the same order.
  const auto described = [](const std::vector<Relationship>& read) {
    std::vector<std::string> texts;
    for (const Relationship& link : read) {
      texts.push_back(link.predecessor()->getId() + " " + link.successor()->getId() + " " +
                      std::to_string(static_cast<int>(link.type())) + " " + std::to_string(link.lag().count) + " " + std::to_string(static_cast<int>(link.lag().unit)) + " " +
                      std::to_string(link.drivingFlag()));
    }
    std::ranges::sort(texts);
    return texts;
  };
  std::vector<std::string> alone;
  std::vector<std::string> alone_warned;
  for (const std::string& link : table) {
    // A new capture for each link, so its warnings are collected once and in table order.
    testing::LogCapture log;
    for (std::string& text : described(links(link))) {
      alone.push_back(std::move(text));
    }
    for (std::string& text : look_ups(log)) {
      alone_warned.push_back(std::move(text));
    }
  }
  std::ranges::sort(alone);
  // Created only after the single loads are done, so it holds the warnings of the joint load
  // alone.
  testing::LogCapture log;
  std::string all;
  for (const std::string& link : table) {
    all += link;
  }
  EXPECT_EQ(described(links(all)), alone);
  // Unlike the links, the warnings are compared unsorted: the same number in the same order. A
  // repeated unknown name must therefore warn each time, even if its look-up is remembered.
  EXPECT_EQ(look_ups(log), alone_warned);
  // One each for successor X, for the two links from X, for BB, for the two empty names and for
  // the missing predecessor. This also keeps the comparison above from passing with two empty
  // lists.
  EXPECT_EQ(alone_warned.size(), 7u);
}

// Links of a collection of several batches, some to unknown successors,
// each join the activities they name, in the later batches as in the first.
TEST_F(RelationshipsReader, LinksOfManyBatchesJoinTheActivitiesTheyName) {
  constexpr int count = 4000;
  const auto id = [](int i) { return "A" + std::to_string(i); };
  std::string activities = "<activities>";
  std::string relationships = "<relationships>";
  // Each activity but the last gets three links: to the next one, to an unknown one, and to its
  // mirror. For i = 0 these are A1, X0 and A3999. As the count is even, i and 3999 - i are never
  // equal, so no activity is linked to itself.
  for (int i = 0; i < count; ++i) {
    activities += "<activity id=\"" + id(i) + "\" original_duration=\"1 day\" remaining_duration=\"1 day\"/>";
    if (i + 1 < count) {
      const std::string tail = "\" lag=\"0 days\" driving=\"false\"/>";
      relationships += "<relationship predecessor=\"" + id(i) + "\" successor=\"" + id(i + 1) +
                       "\" type=\"FinishToStart" + tail + "<relationship predecessor=\"" + id(i) + "\" successor=\"X" +
                       std::to_string(i) + "\" type=\"FinishToStart" + tail + "<relationship predecessor=\"" + id(i) +
                       "\" successor=\"" + id(count - 1 - i) + "\" type=\"StartToStart" + tail;
    }
  }
  // More than one batch of the reader's.
  ASSERT_GT(relationships.size(), std::size_t{1} << 20);
  const Storepoint& storepoint = only(activities + "</activities>" + relationships + "</relationships>");
  ASSERT_EQ(storepoint.activityCount(), static_cast<std::size_t>(count));
  // Stops before the last activity, which no link names as its predecessor.
  for (int i = 0; i + 1 < count; ++i) {
    const Activity* activity = storepoint.findActivityById(id(i));
    ASSERT_NE(activity, nullptr);
    std::vector<std::string> successors;
    for (const Successor& link : activity->successorLinks()) {
      successors.push_back(link.activity->getId() + (link.type == RelationshipType::FinishToStart ? " FS" : " SS"));
    }
    // Two of the three links remain, in file order, and the unknown successor leaves no trace. For
    // A0 that is "A1 FS" and "A3999 SS".
    const std::vector<std::string> expected{id(i + 1) + " FS", id(count - 1 - i) + " SS"};
    // An ASSERT ends the test at the first wrong activity, where an EXPECT could report thousands.
    ASSERT_EQ(successors, expected) << id(i);
  }
}

TEST_F(RelationshipsReader, OldLagsUseTheLetterForm) {
  EXPECT_EQ(old_links("<r predecessor=\"B\" successor=\"C\" type=\"FinishToStart\" lag=\"d12\"/>")
                .at(0)
                .lag(),
            (BaseSpan{12, BaseUnit::Days}));
  // An old link without its lag cannot be read; the others still are.
  EXPECT_EQ(old_links("<r predecessor=\"B\" successor=\"C\" type=\"FinishToStart\"/>"
                      "<r predecessor=\"B\" successor=\"C\" type=\"StartToStart\" lag=\"d0\"/>")
                .size(),
            1u);
}

// A is a finish milestone, so a link from its start does not fit. The link is kept with another
// type and not dropped; which type it becomes is left open here.
TEST_F(RelationshipsReader, TypesTheActivitiesForbidAreRepaired) {
  testing::LogCapture log;
  const auto read = links("<r predecessor=\"A\" successor=\"B\" type=\"StartToStart\"/>");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0].type(), RelationshipType::StartToStart);
  bool logged = false;
  for (const std::string& text : log.texts(LogLevel::info)) {
    // Finding the text at position 0 means the message begins with it. It quotes the type as it
    // stood in the file, and the rest of the message is not fixed by this test.
    logged |= text.rfind("Repairing incompatible relationship type. [Finish Milestone A to Task B (Start to Start)",
                         0) == 0;
  }
  EXPECT_TRUE(logged);
}

TEST_F(RelationshipsReader, CheckerExplanationsInBothSpellings) {
  // Z names no activity and stands between two good entries, so the entry after it shows that an
  // unknown id does not stop the reading.
  Storepoint& storepoint =
      only(std::string(two_activities) +
           "<explainations><explaination id=\"B\" type=\"Constraint\" text=\"agreed\"/>"
           "<explaination id=\"Z\" type=\"Open Start\"/><explaination id=\"C\" type=\"Open Start\" text=\"t\"/>"
           "</explainations>");
  // The file names activities by id, but the checker keeps its explanations by UUID and type, so
  // the ids are translated first. The word "Constraint" in the file stands for
  // NonExemptConstraint.
  const auto& b = storepoint.findActivityById("B")->getUuid();
  const auto& c = storepoint.findActivityById("C")->getUuid();
  EXPECT_EQ(storepoint.checker().getExplanation(b, ExplanationType::NonExemptConstraint).text, "agreed");
  EXPECT_EQ(storepoint.checker().getExplanation(c, ExplanationType::OpenStart).text, "t");
}

} // namespace
} // namespace tvx
