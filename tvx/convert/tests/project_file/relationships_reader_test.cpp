#include "storepoint_file_test.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

namespace tvx {
namespace {

// B and C are scheduled, so their links keep a driving flag.
constexpr const char* two_activities =
    "<activities><activity id=\"A\" type=\"FinishMilestone\"/>"
    "<activity id=\"B\" early_start=\"20240102T000000\" early_finish=\"20240103T000000\"/>"
    "<activity id=\"C\" early_start=\"20240108T000000\" early_finish=\"20240109T000000\"/></activities>";

class RelationshipsReader : public testing::StorepointFile {
protected:
  std::vector<Relationship> links(const std::string& relationships, const std::string& version = "5.7") {
    return only(std::string(two_activities) + "<relationships>" + relationships + "</relationships>", version)
        .getRelationships();
  }
  // Files before 0.53 write the storepoint's dates in the old text form.
  std::vector<Relationship> old_links(const std::string& relationships) {
    project_ = load("<storepoint name=\"S\" uuid=\"00000000-0000-0000-0000-000000000001\" "
                    "start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Mon, 01 Jan 2024 00:00:00\">"
                    "<activities><activity id=\"B\" duration=\"d1\" remainingDuration=\"d1\"/>"
                    "<activity id=\"C\" duration=\"d1\" remainingDuration=\"d1\"/></activities><relationships>" +
                        relationships + "</relationships></storepoint>",
                    "0.52");
    EXPECT_EQ(project_->storepoints().size(), 1u);
    return project_->storepoints().at(0)->getRelationships();
  }
};

TEST_F(RelationshipsReader, AnyChildNameTypeLagAndDriving) {
  const auto read = links("<link predecessor=\"B\" successor=\"C\" type=\"FinishToStart\" lag=\"5 days\" "
                          "driving=\"FALSE\"/>"
                          "<relationship predecessor=\"B\" successor=\"C\" type=\"StartToStart\" driving=\"false\"/>");
  ASSERT_EQ(read.size(), 2u);
  const bool finish_first = read[0].type() == RelationshipType::FinishToStart;
  const Relationship& finish_to_start = read[finish_first ? 0 : 1];
  const Relationship& start_to_start = read[finish_first ? 1 : 0];
  EXPECT_EQ(start_to_start.type(), RelationshipType::StartToStart);
  EXPECT_EQ(finish_to_start.lag(), (BaseSpan{5, BaseUnit::Days}));
  EXPECT_TRUE(finish_to_start.drivingFlag());
  EXPECT_FALSE(start_to_start.drivingFlag());
}

TEST_F(RelationshipsReader, UnknownTypesAndActivitiesAreDropped) {
  EXPECT_TRUE(links("<r predecessor=\"B\" successor=\"C\" type=\"finishtostart\"/>").empty());
  EXPECT_TRUE(links("<r predecessor=\"B\" successor=\"X\" type=\"FinishToStart\"/>").empty());
  EXPECT_TRUE(links("<r successor=\"C\" type=\"FinishToStart\"/>").empty());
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

TEST_F(RelationshipsReader, TypesTheActivitiesForbidAreRepaired) {
  testing::LogCapture log;
  const auto read = links("<r predecessor=\"A\" successor=\"B\" type=\"StartToStart\"/>");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0].type(), RelationshipType::StartToStart);
  bool logged = false;
  for (const std::string& text : log.texts(LogLevel::info)) {
    logged |= text.rfind("Repairing incompatible relationship type. [Finish Milestone A to Task B (Start to Start)",
                         0) == 0;
  }
  EXPECT_TRUE(logged);
}

TEST_F(RelationshipsReader, CheckerExplanationsInBothSpellings) {
  Storepoint& storepoint =
      only(std::string(two_activities) +
           "<explainations><explaination id=\"B\" type=\"Constraint\" text=\"agreed\"/>"
           "<explaination id=\"Z\" type=\"Open Start\"/><explaination id=\"C\" type=\"Open Start\" text=\"t\"/>"
           "</explainations>");
  const auto& b = storepoint.findActivityById("B")->getUuid();
  const auto& c = storepoint.findActivityById("C")->getUuid();
  EXPECT_EQ(storepoint.checker().getExplanation(b, ExplanationType::NonExemptConstraint).text, "agreed");
  EXPECT_EQ(storepoint.checker().getExplanation(c, ExplanationType::OpenStart).text, "t");
}

} // namespace
} // namespace tvx
