#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

class ResourceLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    carpenter = std::make_shared<Resource>("Carpenter");
    crane = std::make_shared<Resource>("Crane");
    library.appendResource(carpenter);
    library.appendResource(crane);
    library.insertAssignment(assignment(a, carpenter));
    library.insertAssignment(assignment(b, carpenter));
    library.insertAssignment(assignment(a, crane));
  }

  static ResourceAssignment assignment(const boost::uuids::uuid& activity, std::shared_ptr<Resource> resource) {
    ResourceAssignment result;
    result.activity = activity;
    result.resource = std::move(resource);
    return result;
  }

  boost::uuids::uuid a = generate_uuid();
  boost::uuids::uuid b = generate_uuid();
  std::shared_ptr<Resource> carpenter;
  std::shared_ptr<Resource> crane;
  ResourceLibrary library;
};

TEST_F(ResourceLibraryTest, RemovingAnActivitysAssignmentsClearsBothIndexes) {
  EXPECT_EQ(library.revision(), 5);
  library.removeAssignmentsOf(a);
  ASSERT_EQ(library.assignmentsByActivity().size(), 1u);
  ASSERT_EQ(library.assignmentsByResource().size(), 1u);
  EXPECT_EQ(library.assignmentsByActivity().front().activity, b);
  EXPECT_EQ(library.assignmentsByResource().front().activity, b);
  library.removeAssignmentsOf(generate_uuid());
  EXPECT_EQ(library.assignmentsByActivity().size(), 1u);
}

TEST_F(ResourceLibraryTest, CopiesOwnTheirResources) {
  ResourceLibrary copy;
  copy = library;
  EXPECT_EQ(copy.revision(), library.revision());
  ASSERT_EQ(copy.resources().size(), 2u);
  EXPECT_NE(copy.resources()[0].get(), carpenter.get());
  EXPECT_EQ(copy.resources()[0]->uuid(), carpenter->uuid());
  EXPECT_EQ(copy.resources()[0]->name(), "Carpenter");
  // Every assignment of the copy refers to the copy's resources.
  for (const ResourceAssignment& assignment : copy.assignmentsByActivity()) {
    EXPECT_TRUE(assignment.resource == copy.resources()[0] || assignment.resource == copy.resources()[1]);
  }
  for (const ResourceAssignment& assignment : copy.assignmentsByResource()) {
    EXPECT_TRUE(assignment.resource == copy.resources()[0] || assignment.resource == copy.resources()[1]);
  }
  // Editing the copy leaves the source alone.
  copy.resources()[0]->setName("Joiner");
  EXPECT_EQ(carpenter->name(), "Carpenter");
  copy.removeAssignmentsOf(a);
  EXPECT_EQ(library.assignmentsByActivity().size(), 3u);
}

} // namespace
} // namespace tvx
