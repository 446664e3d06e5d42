/*
 * Loads storepoint texts with a resources collection and checks the library that results: types,
 * rounded numbers, assignments joined to activities by id, and what each file version allows. The
 * fixture puts two activities before the resources under test, loads the whole as one storepoint
 * and returns its library, which belongs to the project the fixture holds. Later tests go around
 * that helper to load two storepoints, old files or damaged text directly. One of them loads the
 * same content in two ways and compares the results, so reading resources separately cannot drift
 * from parsing the whole document.
 */
#include "project_comparison.hpp"
#include "storepoint_file_test.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Assignments find their activity by these ids, so "Z" in the tests below is an unknown one.
// Neither has a UUID, which is why the test that compares two loads brings its own activities.
constexpr const char* activities = "<activities><activity id=\"A\"/><activity id=\"B\"/></activities>";

class ResourcesReader : public testing::StorepointFile {
protected:
  // The reference points into the project held by the fixture, so it should not be used after
  // another load has replaced that project.
  const ResourceLibrary& library(const std::string& resources, const std::string& version = "5.7") {
    return only(std::string(activities) + "<resources>" + resources + "</resources>", version).resources();
  }
};

TEST_F(ResourcesReader, ResourcesWithRatesAndAssignments) {
  // Four assignments are written and two survive: Z is unknown, and the second one for A is
  // refused because A already has one on this resource.
  const ResourceLibrary& read = library(
      "<resource name=\"Crew\" uuid=\"00000000-0000-0000-0000-0000000000e1\" type=\"Non-Labor\" unitslabel=\"h\" "
      "maximum=\"8\" monetarybase=\"hours\" unitsperbase=\"7.5\" monetaryrate=\"12.3456\" monetarycostperuse=\"100\">"
      "<assignment activity=\"A\" fixedfield=\"Base\" allocation=\"2.5\" accrueat=\"End\"/>"
      "<assignment activity=\"Z\" allocation=\"1\"/>"
      "<assignment activity=\"B\" fixedfield=\"0\" allocation=\"1\" accrueat=\"END\"/>"
      "<assignment activity=\"A\" allocation=\"9\"/></resource>"
      "<resource name=\"Pump\" type=\"2\" monetarybase=\"days\" unitsperbase=\"8\"/>");
  ASSERT_EQ(read.resources().size(), 2u);
  const Resource& crew = *read.resources()[0];
  EXPECT_EQ(crew.type(), ResourceType::NonLabor);
  // 7.5 is rounded to a whole number of units.
  EXPECT_EQ(crew.monetaryUnitsPerBase(), 8);
  // Money is held in thousandths: 12.3456 is 12345.6 thousandths, rounded to 12346, and the cost
  // per use of 100 becomes 100000.
  EXPECT_EQ(crew.monetaryRate(), (currency_t{12346}));
  EXPECT_EQ(crew.monetaryCostPerUse(), (currency_t{100000}));
  // The type may be written as a number as well as a word; "2" gives Material.
  EXPECT_EQ(read.resources()[1]->type(), ResourceType::Material);
  // The file says 8, but with a base of days this version always reads 1.
  EXPECT_EQ(read.resources()[1]->monetaryUnitsPerBase(), 1);
  ASSERT_EQ(read.assignmentsByResource().size(), 2u);
  const auto a = read.getAssignment(project_->storepoints()[0]->findActivityById("A")->getUuid(), crew.uuid());
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->fixedType, ResourceAssignment::FixedType::Base);
  EXPECT_DOUBLE_EQ(a->allocation, 2.5); // the first of two stays
  EXPECT_EQ(a->accrueAt, ResourceAssignmentAccrueAt::End);
  const auto b = read.getAssignment(project_->storepoints()[0]->findActivityById("B")->getUuid(), crew.uuid());
  // The words are matched exactly: "End" was read for A, while "END" is unknown here and falls
  // back to Prorated.
  EXPECT_EQ(b->accrueAt, ResourceAssignmentAccrueAt::Prorated);
}

TEST_F(ResourcesReader, ADayBaseKeepsItsUnitsPerBaseFromVersion58) {
  struct Case {
    const char* version;
    const char* base;
    const char* written;
    std::int32_t read;
  };
  // Before 5.8 a base of days gives 1 whatever is written, while hours keep the written number.
  // From 5.8 on both keep it, and a written 0 stays 0 and is not replaced by 1.
  for (const Case& c : {Case{"5.7", "days", "0", 1}, Case{"5.7", "days", "8", 1}, Case{"5.7", "hours", "0", 0},
                        Case{"5.8", "days", "0", 0}, Case{"5.8", "days", "8", 8}, Case{"5.8", "days", "1", 1},
                        Case{"5.8", "hours", "3", 3}}) {
    SCOPED_TRACE(std::string(c.version) + " " + c.base + " " + c.written);
    const ResourceLibrary& read =
        library(std::string("<resource name=\"Pump\" monetarybase=\"") + c.base + "\" unitsperbase=\"" + c.written +
                    "\"/>",
                c.version);
    ASSERT_EQ(read.resources().size(), 1u);
    EXPECT_EQ(read.resources()[0]->monetaryUnitsPerBase(), c.read);
  }
}

TEST_F(ResourcesReader, OldFilesHoldNoResources) {
  // These are the two sides of the boundary: 0.49 ignores the collection without failing, and 0.50
  // reads it. Both use the dataset element and the old text form for dates.
  for (const std::string version : {"0.49", "0.50"}) {
    project_ = load("<dataset name=\"S\" start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Mon, 01 Jan 2024 00:00:00\">"
                    "<resources><resource name=\"Crew\"/></resources></dataset>",
                    version);
    ASSERT_EQ(project_->storepoints().size(), 1u);
    EXPECT_EQ(project_->storepoints()[0]->resources().resources().size(), version == "0.49" ? 0u : 1u);
  }
}

// Neither resource brings a UUID, so the loader has to supply one. Equal names must receive equal
// UUIDs, although the storepoints have different ones, or the same crew would look like two
// resources when storepoints are compared.
TEST_F(ResourcesReader, SameNameSameUuidAcrossStorepoints) {
  const std::string content = std::string(activities) + "<resources><resource name=\"Crew\"/></resources>";
  project_ = load(storepoint("uuid=\"00000000-0000-0000-0000-000000000001\"", content) +
                  storepoint("uuid=\"00000000-0000-0000-0000-000000000002\"", content));
  ASSERT_EQ(project_->storepoints().size(), 2u);
  EXPECT_EQ(project_->storepoints()[0]->resources().resources().at(0)->uuid(),
            project_->storepoints()[1]->resources().resources().at(0)->uuid());
}

// A second resource with a name already held is refused, but its assignments are not lost with it:
// B's joins A's on the first Crew.
TEST_F(ResourcesReader, AssignmentsOfARefusedResourceGoToTheHeldOne) {
  const ResourceLibrary& read = library("<resource name=\"Crew\"><assignment activity=\"A\" allocation=\"1\"/></resource>"
                                        "<resource name=\"Crew\"><assignment activity=\"B\" allocation=\"1\"/></resource>");
  ASSERT_EQ(read.resources().size(), 1u);
  EXPECT_EQ(read.assignmentsByResource().size(), 2u);
  for (const ResourceAssignment& assignment : read.assignmentsByResource()) {
    // Both assignments have to refer to the held resource, not to the refused one.
    EXPECT_EQ(assignment.resource, read.resources()[0]);
  }
}

// Resources read from their cut-out text give what the document parsed
// whole gives (an element the writer never writes makes the loader parse
// it whole), in the writer's form and in others. Every activity and
// resource has its UUID, so that the two loads give them the same ones.
TEST_F(ResourcesReader, CutOutResourcesReadAsTheWholeDocument) {
  const std::string with_uuids = "<activities><activity id=\"A\" uuid=\"00000000-0000-0000-0000-00000000000a\"/>"
                                 "<activity id=\"B\" uuid=\"00000000-0000-0000-0000-00000000000b\"/></activities>";
  // Adding to 100000000000 keeps the number at twelve digits, the length of a UUID's last group,
  // so i = 7 ends in 100000000007 without any padding.
  const auto uuid = [](int i) { return " uuid=\"00000000-0000-0000-0000-" + std::to_string(100000000000 + i) + "\""; };
  std::string many;
  for (int i = 0; i < 30; ++i) {
    many += "<resource name=\"R" + std::to_string(i) + "\"" + uuid(i) + " maximum=\"" + std::to_string(i) + "\">";
    // Z is unknown, so each resource keeps two of its three assignments: 30 resources give the 60
    // expected below.
    for (const char* id : {"A", "B", "Z"}) {
      many += std::string("<assignment activity=\"") + id + "\" allocation=\"" + std::to_string(i % 4) + ".5\"/>";
    }
    many += "</resource>";
  }
  // What each gives: its resources and their assignments. From the first
  // resource on every child is read as one, and from a resource's first
  // assignment on every child of it as an assignment.
  struct Case {
    const char* label;
    std::string resources;
    std::size_t resourceCount;
    std::size_t assignmentCount;
  };
  // The counts follow from the reading rule above. In the second case note comes before any
  // resource and is skipped. In the third, other stands before the first assignment and is
  // ignored, while extra stands after it and is read as an assignment for B, which makes two.
  const std::vector<Case> cases{
      {"the writer's form",
       "<resource name=\"Crew\"" + uuid(1) + " type=\"Labor\" unitslabel=\"h\" maximum=\"8\" "
       "monetarybase=\"hours\" unitsperbase=\"1\" monetaryrate=\"12.500000\" monetarycostperuse=\"0.000000\">"
       "<assignment activity=\"A\" fixedfield=\"Total\" allocation=\"1\" accrueat=\"Prorated\"/>"
       "<assignment activity=\"B\" fixedfield=\"Base\" allocation=\"0.5\" accrueat=\"Start\"/></resource>"
       "<resource name=\"Pump\"" + uuid(2) + " type=\"Material\" monetarybase=\"days\"/>",
       2, 2},
      {"another element first",
       "<note/><resource name=\"Crew\"" + uuid(1) + "><assignment activity=\"A\" allocation=\"1\"/></resource>", 1, 1},
      {"children before and after the first assignment",
       "<resource name=\"Crew\"" + uuid(1) + "><other activity=\"B\"/><assignment activity=\"A\" allocation=\"2\"/>"
       "<extra activity=\"B\" allocation=\"3\"/></resource>",
       1, 2},
      {"references, comments and single quotes",
       "<resource name='Crew &amp; &#65;'" + uuid(1) + "><!-- a note --><assignment activity='A' allocation='1' "
       "accrueat=\"End\"/></resource>",
       1, 1},
      {"a refused resource",
       "<resource name=\"Crew\"" + uuid(1) + "><assignment activity=\"A\" allocation=\"1\"/></resource>"
       "<resource name=\"Crew\"" + uuid(2) + "><assignment activity=\"B\" allocation=\"1\"/></resource>",
       1, 2},
      {"many resources", many, 30, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string content = with_uuids + "<resources>" + c.resources + "</resources>";
    project_ = load(storepoint("", content));
    // Held apart from project_, so both projects are alive for the comparison. Apart from the
    // added element the content is the same.
    const std::unique_ptr<Project> whole = load(storepoint("", "<x tvx.deferred=\"0\"/>" + content));
    ASSERT_EQ(project_->storepoints().size(), 1u);
    ASSERT_EQ(whole->storepoints().size(), 1u);
    const ResourceLibrary& read = project_->storepoints()[0]->resources();
    // The counts are checked against the table first, since two loads that both lost everything
    // would still agree with each other.
    EXPECT_EQ(read.resources().size(), c.resourceCount);
    EXPECT_EQ(read.assignmentsByResource().size(), c.assignmentCount);
    testing::expect_same_resources(*project_->storepoints()[0], *whole->storepoints()[0]);
  }
}

// Resources the load does not read still refuse the file when their text is
// damaged: a second collection of a storepoint, or any of a file before
// resources were read.
TEST_F(ResourcesReader, DamagedResourcesNotReadStillEndTheLoad) {
  struct Case {
    const char* label;
    const char* version;
    std::string content;
    bool damaged;
  };
  const std::string sound = "<resources><resource name=\"Crew\"/></resources>";
  // The attribute value has no quotes, so the text is not well-formed XML. Apart from that it
  // matches the sound one, which makes the quotes the only cause of a refusal.
  const std::string damaged = "<resources><resource name=Crew/></resources>";
  // Each damaged case has a sound twin in the same place, showing that the damage ends the load
  // and not the second collection or the old version.
  const Case cases[] = {
      {"a second collection, sound", "5.7", sound + sound, false},
      {"a second collection, damaged", "5.7", sound + damaged, true},
      {"a damaged collection before resources were read", "0.40", damaged, true},
      {"a sound collection before resources were read", "0.40", sound, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.damaged) {
      EXPECT_THROW(load(storepoint("", c.content), c.version), deserialization_user_error);
    } else {
      EXPECT_NO_THROW(project_ = load(storepoint("", c.content), c.version));
    }
  }
}

// A number that cannot be read refuses the whole file, unlike an unknown accrual word, which falls
// back, or an unknown activity, which costs only its assignment.
TEST_F(ResourcesReader, DamagedNumbersEndTheLoad) {
  EXPECT_THROW(library("<resource name=\"Crew\" maximum=\"lots\"/>"), deserialization_user_error);
}

} // namespace
} // namespace tvx
