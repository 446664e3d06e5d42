/*
 * Loads small project files that were saved in the middle of an update and checks the state the
 * project ends up in. The helpers build a storepoint element in the older or newer spelling, and
 * load wraps a planned storepoint, the root attributes and the extra content into a whole file for
 * the real loader. Each case then states whether the project is updating and whether the saved
 * snapshot became a second storepoint.
 */
#include "tqd_test_files.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Files before 0.53 write their dates in the older English form.
std::string storepoint(const std::string& element, const std::string& name, const std::string& uuid, bool older) {
  // The flag switches the date format and the attribute names together, since the older form
  // differs in both.
  const std::string start = older ? "Mon, 01 Jan 2024 00:00:00" : "20240101T000000";
  const std::string data_date = older ? "Tue, 02 Jan 2024 00:00:00" : "20240102T000000";
  const std::string created = older ? "Fri, 05 Jan 2024 12:00:00" : "20240105T120000";
  return "<" + element + " name=\"" + name + "\" uuid=\"" + uuid + "\" start=\"" + start + "\" " +
         (older ? "datadate" : "data_date") + "=\"" + data_date + "\" " + (older ? "creationtime" : "creation_time") +
         "=\"" + created + "\"/>";
}

std::string planned(const std::string& element, bool older) {
  return storepoint(element, "Planned", "00112233-4455-6677-8899-aabbccddeeff", older);
}

std::string snapshot(const std::string& element, bool older = false) {
  return storepoint(element, "Before", "0000000a-0000-0000-0000-00000000000b", older);
}

std::unique_ptr<Project> load(const std::string& version, const std::string& root_attributes,
                              const std::string& content) {
  // Compares text, not numbers: "0.40" sorts before "0.52" and "5.0" after it. A version added to
  // the table must sort correctly as text too.
  const bool older = version < "0.52";
  const std::string container = older ? "datasets" : "storepoints";
  const std::string xml = "<?xml version=\"1.0\"?><project version=\"" + version + "\" " + root_attributes +
                          "><settings/><" + container + ">" + planned(older ? "dataset" : "storepoint", older) + "</" + container + ">" + content +
                          "</project>";
  // The header says 5.7 in every case while the project element carries the version under test, so
  // the differing results below come from the element's version.
  return load_tarvena_project_from_data(testing::tqd_file(xml, false, "5.7"), {});
}

TEST(UpdateModeReader, OlderFilesInTheMiddleOfAnUpdate) {
  struct Case {
    std::string version;
    std::string attributes;
    std::string content;
    bool updating;
    bool snapshot;
  };
  // The snapshot's element name goes with the version: tempdataset in 0.40, updatestorepoint in
  // 5.0, update_storepoint in 5.1. Under another version's name it is ignored, though the project
  // still counts as updating. The attribute must be exactly true, and without it the snapshot is
  // dropped as well. From 5.2 on, neither is taken up this way.
  const std::vector<Case> cases = {
      {"5.1", "update_mode=\"true\"", snapshot("update_storepoint"), true, true},
      {"5.0", "updatemode=\"true\"", snapshot("updatestorepoint"), true, true},
      {"0.40", "update_mode=\"true\"", snapshot("tempdataset", true), true, true},
      {"0.40", "update_mode=\"true\"", snapshot("update_storepoint", true), true, false},
      {"5.1", "update_mode=\"true\"", "", true, false},
      {"5.1", "update_mode=\"TRUE\"", snapshot("update_storepoint"), false, false},
      {"5.1", "", snapshot("update_storepoint"), false, false},
      {"5.2", "update_mode=\"true\"", snapshot("update_storepoint"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + " " + c.attributes + " " + c.content);
    const auto project = load(c.version, c.attributes, c.content);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->isUpdating(), c.updating);
    if (c.updating) {
      EXPECT_EQ(project->getStorepoint(*project->updateStorepoint())->getName(), "Planned");
    }
    // Asserted and not just expected, because the snapshot is taken by index 1 below.
    ASSERT_EQ(project->storepoints().size(), c.snapshot ? 2u : 1u);
    if (c.snapshot) {
      const Storepoint& copy = *project->storepoints()[1];
      EXPECT_EQ(copy.getName(), "Before (snapshot at update start)");
      // The copy needs an identity of its own, neither nil nor shared with the planned storepoint.
      EXPECT_NE(copy.getUuid(), boost::uuids::uuid{});
      EXPECT_NE(copy.getUuid(), project->storepoints()[0]->getUuid());
      // One millisecond before the 12:00:00 that both storepoints have in the file, so the copy
      // sorts as the earlier one.
      EXPECT_EQ(copy.getCreationTime(), boost::posix_time::time_from_string("2024-01-05 11:59:59.999"));
      // Adding the snapshot must not make it the current storepoint, even though it comes last in
      // the list.
      EXPECT_EQ(project->currentStorepoint()->getName(), "Planned");
    }
  }
}

} // namespace
} // namespace tvx
