/*
 * Checks the DOT text built for a storepoint against complete expected strings, then id quoting
 * and the file writer. The fixture owns one storepoint; add fills it with activities of a chosen
 * total float and link joins two of them, both before the graph is built. The exact comparisons
 * also fix spacing, attribute order and the closing brace, which has no newline after it.
 */
#include "tvx/app/chart/activity_graph_dot.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr const char* dot_header = "digraph activities {\n"
                                   "    node [ fontname=\"Arial-Bold\" style=\"bold\" ]\n"
                                   "    edge [ style=\"bold\" ]\n"
                                   "    graph [ rankdir=\"LR\" ]\n";

class ActivityGraphDot : public ::testing::Test {
protected:
  ActivityGraphDot() : storepoint("S", tvx::BaseUnit::Days, nullptr) {}
  tvx::Activity* add(const std::string& id, int totalFloat) {
    // The float is set before the activity is moved into the storepoint; from then on tests use
    // the pointer that createActivity returns.
    tvx::Activity activity(id, &storepoint);
    activity.setTotalFloat(tvx::testing::days(totalFloat));
    return storepoint.createActivity(std::move(activity));
  }
  static void link(tvx::Activity* from, tvx::Activity* to) {
    from->addSuccessor(tvx::Successor{to}, 0);
  }
  tvx::Storepoint storepoint;
};

TEST_F(ActivityGraphDot, AStorepointWithoutRelationshipsIsTheHeaderAndTheClosingBrace) {
  add("A1", 0);
  EXPECT_EQ(tvx::app::activity_graph_dot(storepoint), std::string(dot_header) + "}");
}

TEST_F(ActivityGraphDot, ColoursFloatlessLinksRedAndLoopsBlue) {
  // A1 and A2 both have float 0, so their link is red; A2 to A3 joins 0 and 4 and is grey. A3 and
  // A4 point at each other, so both links are marked as a cycle.
  tvx::Activity* a = add("A1", 0);
  tvx::Activity* b = add("A2", 0);
  tvx::Activity* c = add("A3", 4);
  tvx::Activity* d = add("A4", 4);
  link(a, b);
  link(b, c);
  link(c, d);
  link(d, c);
  EXPECT_EQ(tvx::app::activity_graph_dot(storepoint),
            std::string(dot_header) +
                "    \"A1\" -> \"A2\" [ color=\"red\", weight=3 ]\n"
                "    \"A2\" -> \"A3\" [ color=\"grey\", weight=1 ]\n"
                "    \"A3\" -> \"A4\" [ color=\"blue\", weight=4, label=\"cycle\", labelfontcolor=\"blue\" ]\n"
                "    \"A4\" -> \"A3\" [ color=\"blue\", weight=4, label=\"cycle\", labelfontcolor=\"blue\" ]\n"
                "}");
}

TEST_F(ActivityGraphDot, QuotesAndBackslashesInIdsAreEscaped) {
  EXPECT_EQ(tvx::app::dot_quoted_id(R"(A"] x -> y [ \)"), R"("A\"] x -> y [ \\")");
  link(add("A\"1", 3), add("B\\2", 3));
  EXPECT_NE(tvx::app::activity_graph_dot(storepoint).find(R"("A\"1" -> "B\\2")"), std::string::npos);
}

TEST_F(ActivityGraphDot, WritesTheFileAndReportsAFailure) {
  link(add("A1", 3), add("A2", 3));
  tvx::testing::TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "graph.gv";
  ASSERT_TRUE(tvx::app::write_activity_graph_dot(storepoint, path));
  // Binary mode keeps line endings as written, so the comparison covers the exact bytes.
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), tvx::app::activity_graph_dot(storepoint));
  // The folder "missing" was not created, so opening the file fails and the writer returns false.
  EXPECT_FALSE(tvx::app::write_activity_graph_dot(storepoint, folder.path() / "missing" / "graph.gv"));
}

} // namespace
