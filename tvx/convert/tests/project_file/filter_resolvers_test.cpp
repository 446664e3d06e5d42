/*
 * Checks two ways of finding a filter by uuid, one over a plain list and one over a project. Both
 * give null on a miss, but the list stays silent while the project logs.
 */
#include "tvx/convert/project_file/filter_resolvers.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

const boost::uuids::uuid shared_uuid = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
const boost::uuids::uuid missing_uuid = boost::uuids::string_generator()("0000000a-0000-0000-0000-00000000000b");

TEST(FilterResolvers, TheFirstFilterWithTheUuid) {
  // Both filters carry the same uuid, so the name shows which was taken: the earlier one in the
  // list.
  const std::vector<Filter> filters{Filter("First", shared_uuid), Filter("Second", shared_uuid)};
  testing::LogCapture log;
  const FilterResolver in_list = filter_list_resolver(filters);
  ASSERT_TRUE(in_list(shared_uuid));
  EXPECT_EQ(in_list(shared_uuid)->getName(), "First");
  EXPECT_EQ(in_list(missing_uuid), nullptr);
  EXPECT_TRUE(log.texts().empty());

  Project project;
  ASSERT_TRUE(project.addFilter(std::make_unique<Filter>("Only", shared_uuid)));
  const FilterResolver in_project = project_filter_resolver(project);
  ASSERT_TRUE(in_project(shared_uuid));
  EXPECT_EQ(in_project(shared_uuid)->getName(), "Only");
  // Checked before the miss below, because the capture gathers messages from its creation on; a
  // miss in the project adds two.
  EXPECT_TRUE(log.texts().empty());
  EXPECT_EQ(in_project(missing_uuid), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Could not look up filter '0000000a-0000-0000-0000-00000000000b'",
                                                   "Could not look up filter"}));
}

} // namespace
} // namespace tvx
