/*
 * Builds small networks of activities in a storepoint and compares the CSV text of their
 * relationships with exact strings. The fixture's add and relate fill the storepoint, and text
 * runs the stream export on it. The last test goes through the file export instead and reads the
 * bytes back.
 */
#include "tvx/convert/csv/relationships_csv_export.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tvx {
namespace {

class RelationshipsCsvExport : public ::testing::Test {
protected:
  RelationshipsCsvExport() { storepoint_ = project_.createStorepoint("Plan", true); }

  Activity* add(const std::string& id) { return storepoint_->createActivity(Activity(id, storepoint_)); }
  void relate(Activity* from, Activity* to, RelationshipType type, std::int32_t lag) {
    // ASSERT_EQ leaves only this helper when it fails; the test that called relate runs on.
    ASSERT_EQ(storepoint_->createRelationship(Relationship(from, to, type, BaseSpan{lag, BaseUnit::Days}, false), true),
              4);
  }
  std::string text() const {
    std::ostringstream out;
    EXPECT_TRUE(export_relationships_csv(*storepoint_, out));
    return out.str();
  }

  Project project_;
  Storepoint* storepoint_ = nullptr;
};

TEST_F(RelationshipsCsvExport, NoRelationshipsGiveNothing) {
  add("A1");
  EXPECT_EQ(text(), "");
}

TEST_F(RelationshipsCsvExport, OneLinePerRelationshipByPredecessorInNaturalOrder) {
  Activity* a10 = add("A10");
  Activity* a2 = add("A2");
  Activity* b = add("B");
  Activity* c = add("C");
  relate(a10, c, testing::FS, 0);
  relate(a2, b, testing::SS, -2);
  relate(a2, c, testing::FF, 5);
  relate(b, c, testing::SF, 1);
  // Natural order puts A2 before A10, where plain text order would reverse them. The lag -2 stays
  // bare, while an ID starting with a minus gets an apostrophe.
  EXPECT_EQ(text(), "A2,B,-2,SS\nA2,C,5,FF\nA10,C,0,FS\nB,C,1,SF\n");
}

TEST_F(RelationshipsCsvExport, IdsAreQuotedOnlyWhenTheyMustBe) {
  Activity* comma = add("A,1");
  Activity* quote = add("Q\"1");
  Activity* formula = add("=B2");
  Activity* plain = add("P1");
  relate(comma, quote, testing::FS, 0);
  relate(formula, plain, testing::FS, 0);
  relate(plain, add("-3"), testing::FS, 0);
  EXPECT_EQ(text(), "'=B2,P1,0,FS\n\"A,1\",\"Q\"\"1\",0,FS\nP1,'-3,0,FS\n");
}

TEST_F(RelationshipsCsvExport, FileIsWrittenWhole) {
  relate(add("A1"), add("A2"), testing::FS, 0);
  const testing::TemporaryFolder folder;
  const auto path = folder.path() / "links.csv";
  ASSERT_TRUE(export_relationships_csv_file(*storepoint_, path));
  // Binary mode keeps line ends untranslated, so a stray carriage return would show.
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()), "A1,A2,0,FS\n");
}

} // namespace
} // namespace tvx
