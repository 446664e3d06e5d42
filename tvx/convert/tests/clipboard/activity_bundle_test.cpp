/*
 * Writes a bundle of copied activities to one-line XML, reads it back, and compares the two
 * bundles reference by reference. The fixture builds one bundle that uses every section, and
 * several tests pass its text from write_activity_bundle to read_activity_bundle. Other tests
 * hand-write the XML to reach older versions, names that match nothing, and damaged values. The
 * clipboard frame tests add the padding around the text and the paste entry point that removes it.
 * The bounds tests then check that time, log lines and the date cache do not grow out of step with
 * the pasted text.
 */
#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/clipboard/activity_clipboard_frame.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>

namespace tvx {
namespace {

using testing::at;

// A copy of three activities A1, A2, A10 of a storepoint, as Copy makes it:
// the relationships between them, a code value, a user-defined field, a
// resource assignment, the default calendar and one other calendar.
class ActivityBundleTest : public ::testing::Test {
protected:
  ActivityBundleTest() {
    source_ = project_.createStorepoint("Source", true);
    for (const char* id : {"A1", "A2", "A10"}) {
      Activity activity(id, source_);
      activity.setDescription(std::string("Work ") + id);
      CalendarActivity(activity).setCurrentStart(at(2024, 3, 4), LockMode::LockDuration);
      bundle_.activities.push_back(activity);
    }
    // These references are taken only after the loop has pushed all three activities, because
    // push_back can reallocate the vector. The relationships below store the addresses, so nothing
    // may be added to bundle_.activities after this point.
    Activity& a1 = bundle_.activities[0];
    Activity& a2 = bundle_.activities[1];
    Activity& a10 = bundle_.activities[2];
    bundle_.relationships.emplace_back(&a1, &a2);
    // The type, the lag and the successor all differ from the first relationship, so the reading
    // test can tell a value that was carried over from a default.
    bundle_.relationships.emplace_back(&a1, &a10, testing::SS, BaseSpan{2, BaseUnit::Days}, false);

    ActivityCode code("Phase", testing::uuid_ending(0x50));
    code.addValue(ActivityCodeValue("Design", testing::uuid_ending(0x51)));
    bundle_.activityCodes.push_back(code);
    // The outer key is the activity's UUID, the inner key the code's, and the value is the UUID of
    // the code value. Reading replaces only the outer key: codes and their values keep 0x50 and
    // 0x51, while activities get new UUIDs.
    bundle_.codeAssignments[a2.getUuid()][code.uuid()] = testing::uuid_ending(0x51);

    const UserDefinedField field("Owner", UserDefinedFieldType::Text, testing::uuid_ending(0x60));
    bundle_.userDefinedFields.emplace(field.uuid(), field);

    bundle_.resources = std::make_shared<ResourceLibrary>();
    auto crane = std::make_shared<Resource>("Crane");
    bundle_.resources->addResource(crane);
    ResourceAssignment assignment;
    assignment.activity = a10.getUuid();
    assignment.resource = crane;
    assignment.allocation = 2.0;
    bundle_.resources->addAssignment(assignment);
    // No activity of the bundle has the UUID ending in 0x99. The library therefore holds two
    // assignments, of which only A10's may appear in the text.
    ResourceAssignment outside = assignment;
    outside.activity = testing::uuid_ending(0x99);
    bundle_.resources->addAssignment(outside);

    auto calendars = default_calendars();
    // The reference stays valid through the moves below, since moving a smart pointer into the map
    // leaves the Calendar itself where it is. After the move, calendars[1] can no longer be used
    // to reach it.
    Calendar& six_day = *calendars[1];
    a10.setCalendar(&six_day);
    bundle_.calendars.emplace("5 Day", std::move(calendars[0]));
    bundle_.calendars.emplace("6 Day", std::move(calendars[1]));
    // This is a plain pointer to a calendar owned by the map entry, so that entry must outlive it.
    bundle_.defaultCalendar = bundle_.calendars["5 Day"].get();

    // The three values cover both sides of the limit: 3 is written, while 0 and -1 are dropped.
    // After reading, A1's line is the only one left.
    bundle_.networkLines[a1.getUuid()] = 3;
    bundle_.networkLines[a2.getUuid()] = 0;
    bundle_.networkLines[a10.getUuid()] = -1;
  }

  // Returns the direct child elements in document order and skips text and comments. Tests compare
  // the list itself when order matters and only its size when the count is enough.
  static std::vector<std::string> child_names(const tinyxml2::XMLElement& element) {
    std::vector<std::string> names;
    for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
      names.emplace_back(child->Name());
    }
    return names;
  }

  // Members are destroyed in reverse order, so bundle_ goes before project_. Its activities were
  // built with a pointer to source_, which comes from the project, so keep project_ declared
  // first.
  Project project_;
  Storepoint* source_ = nullptr;
  ActivityBundle bundle_;
};

TEST_F(ActivityBundleTest, WritesTheFrameAndSectionsInOrder) {
  const std::string text = write_activity_bundle(bundle_);
  ASSERT_FALSE(text.empty());
  // The zero byte counts towards the string's size and must be the only one. An earlier zero would
  // cut the text short for c_str() below.
  EXPECT_EQ(text.back(), '\0');
  EXPECT_EQ(text.find('\0'), text.size() - 1);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><bundle version=\"5.7\">"));

  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* root = document.RootElement();
  // The vectors are compared element by element, so a section that moves, disappears or is added
  // fails here, not only one that is renamed.
  EXPECT_EQ(child_names(*root), (std::vector<std::string>{"user_defined", "activities", "activity_codes",
                                                          "relationships", "resources", "calendars",
                                                          "network_lines"}));
  EXPECT_EQ(child_names(*root->FirstChildElement("activities")).size(), 3u);
  EXPECT_EQ(child_names(*root->FirstChildElement("relationships")).size(), 2u);
  // Only lines above 0 are written.
  EXPECT_EQ(child_names(*root->FirstChildElement("network_lines")), std::vector<std::string>{"network_activity"});
  // The assignment of an activity outside the bundle names no activity.
  const auto* assignment = root->FirstChildElement("resources")->FirstChildElement("resource")->FirstChildElement();
  ASSERT_NE(assignment, nullptr);
  EXPECT_STREQ(assignment->Attribute("activity"), "A10");
  EXPECT_EQ(assignment->NextSiblingElement(), nullptr);
  // The default calendar is flagged.
  const auto* calendar = root->FirstChildElement("calendars")->FirstChildElement("calendar");
  EXPECT_STREQ(calendar->Attribute("name"), "5 Day");
  // Only the presence of the attribute is checked, so a calendar that is not the default must
  // leave it out and not write it as false.
  EXPECT_NE(calendar->Attribute("default"), nullptr);
  EXPECT_EQ(calendar->NextSiblingElement()->Attribute("default"), nullptr);
}

// Just user_defined and resources disappear when there is nothing to put in them. The other five
// sections are written even when empty.
TEST_F(ActivityBundleTest, EmptyLibrariesWriteNoSections) {
  ActivityBundle empty;
  const std::string text = write_activity_bundle(empty);
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_EQ(child_names(*document.RootElement()),
            (std::vector<std::string>{"activities", "activity_codes", "relationships", "calendars", "network_lines"}));
}

TEST_F(ActivityBundleTest, ReadingGivesNewUuidsAndKeepsEveryReference) {
  const std::string text = write_activity_bundle(bundle_);
  ActivityBundle pasted;
  ASSERT_TRUE(read_activity_bundle(text, pasted));
  ASSERT_EQ(pasted.activities.size(), 3u);
  std::set<boost::uuids::uuid> old_uuids;
  for (const Activity& activity : bundle_.activities) {
    // The old UUIDs are collected first so that each read activity can be checked against all
    // three, not only against its counterpart.
    old_uuids.insert(activity.getUuid());
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const Activity& read = pasted.activities[i];
    EXPECT_EQ(read.getId(), bundle_.activities[i].getId());
    EXPECT_EQ(read.getDescription(), bundle_.activities[i].getDescription());
    EXPECT_EQ(read.currentStart(), at(2024, 3, 4));
    EXPECT_FALSE(old_uuids.contains(read.getUuid()));
    // Read activities belong to the bundle's own storepoint, not to the one they were copied from.
    EXPECT_EQ(read.getStorepoint(), &pasted.storepoint());
  }
  // The relationship ends are compared with these by address. The reader must therefore leave them
  // pointing at the final elements of pasted.activities, even if the vector was reallocated while
  // it was filled.
  Activity& a1 = pasted.activities[0];
  Activity& a2 = pasted.activities[1];
  Activity& a10 = pasted.activities[2];
  ASSERT_EQ(pasted.relationships.size(), 2u);
  EXPECT_EQ(pasted.relationships[0].predecessor(), &a1);
  EXPECT_EQ(pasted.relationships[0].successor(), &a2);
  EXPECT_EQ(pasted.relationships[1].successor(), &a10);
  EXPECT_EQ(pasted.relationships[1].type(), testing::SS);
  EXPECT_EQ(pasted.relationships[1].lag(), (BaseSpan{2, BaseUnit::Days}));

  ASSERT_EQ(pasted.codeAssignments.size(), 1u);
  EXPECT_EQ(pasted.codeAssignments.at(a2.getUuid()).at(testing::uuid_ending(0x50)), testing::uuid_ending(0x51));
  ASSERT_EQ(pasted.activityCodes.size(), 1u);
  EXPECT_EQ(pasted.activityCodes[0].name(), "Phase");
  EXPECT_EQ(pasted.userDefinedFields.size(), 1u);

  ASSERT_NE(pasted.resources, nullptr);
  ASSERT_EQ(pasted.resources->resources().size(), 1u);
  // The text names the assignment's activity by its ID, A10, yet the lookup here uses the new
  // UUID. It finds the assignment only if the reader turned the ID into the activity it had just
  // created.
  const auto assignments = pasted.resources->assignmentsOfActivity(a10.getUuid());
  ASSERT_EQ(assignments.size(), 1u);
  EXPECT_DOUBLE_EQ(assignments[0].allocation, 2.0);

  EXPECT_EQ(pasted.calendars.size(), 2u);
  ASSERT_NE(pasted.defaultCalendar, nullptr);
  EXPECT_EQ(pasted.defaultCalendar->name(), "5 Day");
  // The activity must point at the calendar the pasted bundle owns, not at the fixture's calendar
  // of the same name. A1 had no calendar of its own, so it stays null and is not given the
  // default.
  EXPECT_EQ(a10.getOwnCalendar(), pasted.calendars.at("6 Day").get());
  EXPECT_EQ(a1.getOwnCalendar(), nullptr);
  ASSERT_NE(pasted.storepoint().getDefaultCalendar(), nullptr);
  EXPECT_EQ(pasted.storepoint().getDefaultCalendar()->name(), "5 Day");

  EXPECT_EQ(pasted.networkLines.size(), 1u);
  EXPECT_EQ(pasted.networkLines.at(a1.getUuid()), 3);
}

// The same text read twice into one bundle gives 3 + 3 = 6 activities. Indexes 0 and 3 are both
// A1, and their UUIDs differ because each read makes new ones.
TEST_F(ActivityBundleTest, ReadingAppendsToWhatTheBundleHolds) {
  const std::string text = write_activity_bundle(bundle_);
  ActivityBundle pasted;
  ASSERT_TRUE(read_activity_bundle(text, pasted));
  ASSERT_TRUE(read_activity_bundle(text, pasted));
  EXPECT_EQ(pasted.activities.size(), 6u);
  EXPECT_NE(pasted.activities[0].getUuid(), pasted.activities[3].getUuid());
}

// The version argument is the whole attribute with its leading space, or empty for a bundle
// without one. The result has no zero byte in its size, so the reader must also accept text that
// ends at its length. The relationship to Z9 and the second calendar named Std are there for the
// caller to check.
std::string bundle_with_lines(const std::string& version, const std::string& lines) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><bundle" + version +
         "><activities>"
         "<activity id=\"A1\" type=\"Task\" uuid=\"00000000-0000-0000-0000-0000000000a1\"/>"
         "<activity id=\"A2\" type=\"Task\" uuid=\"00000000-0000-0000-0000-0000000000a2\"/>"
         "</activities><activity_codes/><relationships>"
         "<relationship predecessor=\"A1\" successor=\"A2\" type=\"FinishToStart\"/>"
         "<relationship predecessor=\"A1\" successor=\"Z9\" type=\"FinishToStart\"/>"
         "</relationships><calendars><calendar name=\"Std\" default=\"true\"/><calendar name=\"Std\"/>"
         "</calendars><network_lines>" +
         lines + "</network_lines></bundle>";
}

const std::string bundle_test_lines = "<network_activity id=\"A1\" uuid=\"00000000-0000-0000-0000-0000000000a2\" line=\"4\"/>"
                                      "<network_activity id=\"-1\" uuid=\"00000000-0000-0000-0000-0000000000a1\" line=\"5\"/>"
                                      "<network_activity id=\"Z9\" uuid=\"00000000-0000-0000-0000-0000000000ff\" line=\"6\"/>"
                                      "<network_activity id=\"A2\" line=\"x\"/>"
                                      "<network_activity line=\"8\"/>";

// A missing version and an unreadable one are both treated like 5.0, so the UUIDs in the entries
// are ignored.
TEST_F(ActivityBundleTest, VersionsBeforeFiveOneNameLinesById) {
  for (const std::string version : {"", " version=\"5.0\"", " version=\"garbage\""}) {
    SCOPED_TRACE(version);
    ActivityBundle pasted;
    ASSERT_TRUE(read_activity_bundle(bundle_with_lines(version, bundle_test_lines), pasted));
    ASSERT_EQ(pasted.activities.size(), 2u);
    EXPECT_EQ(pasted.networkLines.size(), 1u);
    EXPECT_EQ(pasted.networkLines.at(pasted.activities[0].getUuid()), 4);
    // The relationship to an unknown ID is skipped.
    EXPECT_EQ(pasted.relationships.size(), 1u);
    // The later of two calendars of one name replaces the earlier.
    EXPECT_EQ(pasted.calendars.size(), 1u);
  }
}

TEST_F(ActivityBundleTest, FromFiveOneLinesNameTheCarriedUuid) {
  ActivityBundle pasted;
  ASSERT_TRUE(read_activity_bundle(bundle_with_lines(" version=\"5.1\"", bundle_test_lines), pasted));
  ASSERT_EQ(pasted.activities.size(), 2u);
  for (const Activity& activity : pasted.activities) {
    EXPECT_NE(activity.getUuid(), testing::uuid_ending(0xa1));
    EXPECT_NE(activity.getUuid(), testing::uuid_ending(0xa2));
  }
  EXPECT_EQ(pasted.networkLines.size(), 2u);
  EXPECT_EQ(pasted.networkLines.at(pasted.activities[1].getUuid()), 4);
  EXPECT_EQ(pasted.networkLines.at(pasted.activities[0].getUuid()), 5);
}

// The text has no calendars section at all, so the name cannot be resolved and there is no default
// either. The activity is still read, with a warning in place of a failure.
TEST_F(ActivityBundleTest, AnUnknownCalendarNameKeepsTheDefault) {
  const std::string text = "<bundle version=\"5.7\"><activities>"
                           "<activity id=\"A1\" type=\"Task\" uuid=\"00000000-0000-0000-0000-0000000000a1\" "
                           "calendar=\"Gone\"/></activities></bundle>";
  testing::LogCapture log;
  ActivityBundle pasted;
  ASSERT_TRUE(read_activity_bundle(text, pasted));
  ASSERT_EQ(pasted.activities.size(), 1u);
  EXPECT_EQ(pasted.activities[0].getOwnCalendar(), nullptr);
  EXPECT_EQ(pasted.defaultCalendar, nullptr);
  EXPECT_FALSE(log.texts(LogLevel::warning).empty());
}

TEST(ActivityClipboardFrame, WrapsTheBundleTextInSpacesAndZeros) {
  // The explicit length 10 keeps the zero byte after the nine characters, as write_activity_bundle
  // returns it.
  const std::string text("<bundle/>\0", 10);
  const std::string frame = activity_clipboard_frame(text);
  // The 16 extra bytes are eight spaces in front and eight zeros behind. With the text's own zero,
  // the frame is 8 + 9 + 9 = 26 bytes. The spaces stay in the text that is taken out again.
  EXPECT_EQ(activity_clipboard_frame_size(text), text.size() + 16);
  EXPECT_EQ(frame.size(), 9 + 17u);
  EXPECT_EQ(frame, std::string("        <bundle/>", 17) + std::string(9, '\0'));
  EXPECT_EQ(activity_clipboard_bundle_text(frame.data(), frame.size()), "        <bundle/>");
  // Data without its zero bytes ends at its length.
  EXPECT_EQ(activity_clipboard_bundle_text(frame.data(), 12), "        <bun");
  // The stated length alone decides the refusal: the zero at offset 17 would otherwise have ended
  // the text well within the limit.
  EXPECT_EQ(activity_clipboard_bundle_text(frame.data(), largest_pasted_activity_bundle + 1), std::nullopt);
  // A null pointer gives no text at all, which differs from an empty one.
  EXPECT_EQ(activity_clipboard_bundle_text(nullptr, 0), std::nullopt);
}

// Runs the whole path of a copy and paste. The frame puts spaces before the XML declaration, and
// the paste must still parse the bundle behind them.
TEST(ActivityClipboardFrame, AFramedBundleIsPastedAgain) {
  ActivityBundle copied;
  Project project;
  Storepoint* storepoint = project.createStorepoint("S", true);
  copied.activities.emplace_back("A1", storepoint);
  const std::string frame = activity_clipboard_frame(write_activity_bundle(copied));
  ActivityBundle pasted;
  ASSERT_TRUE(paste_activity_clipboard_data(frame.data(), frame.size(), pasted));
  ASSERT_EQ(pasted.activities.size(), 1u);
  EXPECT_EQ(pasted.activities[0].getId(), "A1");
}

TEST(ActivityClipboardFrame, DataThatIsNoBundleLeavesNothingPasted) {
  // The texts cover nothing at all, plain text, a bundle cut off, another root element, zeros
  // only, and long runs of brackets. All must end in the same warning and an empty bundle. The
  // zeros need an explicit length, or the string would be empty like the first.
  const std::vector<std::string> texts = {"",
                                          "A1,Design,5d\n",
                                          "<bundle><activities>",
                                          "<?xml version=\"1.0\"?><project/>",
                                          std::string("\0\0\0", 3),
                                          "<bundle>" + std::string(2000, '<') + "</bundle>",
                                          std::string(600, '<') + "a" + std::string(600, '>')};
  for (const std::string& text : texts) {
    testing::LogCapture log;
    ActivityBundle pasted;
    EXPECT_FALSE(paste_activity_clipboard_data(text.data(), text.size(), pasted));
    EXPECT_TRUE(pasted.activities.empty());
    EXPECT_TRUE(log.contains(LogLevel::warning, "No activities on the clipboard."));
  }
  // These elements are never closed, so the text is malformed as well as very deep. The paste must
  // return false and not exhaust the stack.
  std::string nested;
  for (int i = 0; i < 5000; ++i) {
    nested += "<a>";
  }
  ActivityBundle deep;
  EXPECT_FALSE(paste_activity_clipboard_data(nested.data(), nested.size(), deep));
}

// Clipboard text from another program costs no more than a project file
// would: the file's bounds refuse one element of very many attributes and
// a flood of tiny elements unparsed, in time linear in the text.
TEST(ActivityBundleBounds, TextsBeyondTheFileBoundsAreRefusedUnparsed) {
  // Both texts are built before any timing, so the measured cost is that of reading alone. The map
  // is ordered by count, which makes begin() the text with 25,000 attributes.
  std::map<std::size_t, std::string> many_attributes;
  for (const std::size_t count : {std::size_t{25'000}, std::size_t{100'000}}) {
    std::string text = "<bundle version=\"5.7\"><activities><activity id=\"A1\"";
    for (std::size_t i = 0; i < count; ++i) {
      text += " a" + std::to_string(i) + "=\"\"";
    }
    many_attributes[count] = text + "/></activities></bundle>";
  }
  // Tiny elements past the parser's node bound: about 9 MB of them.
  std::string tiny = "<bundle version=\"5.7\">";
  // The comparison with <= adds one element more than the quotient, which puts the text just past
  // the bound.
  for (std::size_t i = 0; i <= max_parsed_node_bytes / parsed_element_bytes; ++i) {
    tiny += "<u/>";
  }
  tiny += "</bundle>";
  for (const std::string* text : {&many_attributes.begin()->second, &tiny}) {
    const testing::LogCapture log;
    ActivityBundle pasted;
    EXPECT_FALSE(read_activity_bundle(*text, pasted));
    EXPECT_TRUE(pasted.activities.empty());
    const auto warnings = log.texts(LogLevel::warning);
    // Exactly one warning is allowed. A second would mean that work went on after the refusal.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("The pasted data is refused unparsed: ")) << warnings[0];
  }
  // The larger text has four times the attributes, so linear work costs about 4 times as much and
  // quadratic work about 16 times.
  const double ratio = testing::cost_ratio(
      [&many_attributes](std::size_t count) {
        ActivityBundle pasted;
        read_activity_bundle(many_attributes.at(count), pasted);
      },
      25'000, 100'000);
  EXPECT_LT(ratio, testing::linear_cost_ratio_bound(25'000, 100'000));
}

// A bundle of activities whose date texts are all new.
std::string bundle_of_new_date_texts(std::size_t activities, std::size_t first) {
  // The number first + i fills the six digits of microseconds, so each activity has a date text of
  // its own. It must stay below 1,000,000 to keep that width.
  std::string text = "<bundle version=\"5.7\"><activities>";
  for (std::size_t i = 0; i < activities; ++i) {
    text += fmt::format("<activity id=\"A{0}\" type=\"Task\" creation_time=\"2024-01-02T08:00:00.{1:06}\"/>", i,
                        first + i);
  }
  return text + "</activities></bundle>";
}

// A paste reads its date texts through a cache of its own, freed when the
// paste ends: the process's cache does not grow, whatever the paste brings.
TEST(ActivityBundleBounds, APasteLeavesTheDateTextCacheAsItWas) {
  const std::size_t before = cached_date_text_count();
  std::size_t first = 0;
  for (const std::size_t activities : {std::size_t{1'000}, std::size_t{10'000}}) {
    ActivityBundle pasted;
    ASSERT_TRUE(read_activity_bundle(bundle_of_new_date_texts(activities, first), pasted));
    ASSERT_EQ(pasted.activities.size(), activities);
    EXPECT_EQ(pasted.activities.back().getCreationTime(),
              at(2024, 1, 2, 8) + boost::posix_time::microseconds(static_cast<long>(first + activities - 1)));
    EXPECT_EQ(cached_date_text_count(), before);
    // Moves past the numbers already used. The second round runs from 1,000 to 10,999, so none of
    // its texts could have been cached by the first.
    first += activities;
  }
}

// A paste of many damaged activities logs each kind a hundred times and
// one line for the rest: the same at two sizes.
TEST(ActivityBundleBounds, APasteOfManyDamagedActivitiesLogsABoundedAmount) {
  std::vector<std::size_t> logged;
  for (const std::size_t activities : {std::size_t{1'000}, std::size_t{10'000}}) {
    std::string text = "<bundle version=\"5.7\"><activities>";
    for (std::size_t i = 0; i < activities; ++i) {
      // Each names a calendar the bundle lacks.
      text += fmt::format("<activity id=\"A{}\" type=\"Task\" calendar=\"Elsewhere\"/>", i);
    }
    text += "</activities></bundle>";
    const testing::LogCapture log;
    ActivityBundle pasted;
    read_activity_bundle(text, pasted);
    // Messages of all levels are counted, not only warnings. The activities also lack a UUID, and
    // since the total must be the limit plus one, that may not add a line.
    logged.push_back(log.texts().size());
  }
  EXPECT_EQ(logged[0], logged[1]);
  EXPECT_EQ(logged[1], LogRepeatLimit::written + 1);
}

TEST(ActivityClipboardFrame, DamagedPartsOfABundleAreSkipped) {
  const std::string text = "<bundle version=\"5.7\"><activities>"
                           "<activity id=\"A1\" type=\"Task\" uuid=\"00000000-0000-0000-0000-0000000000a1\"/>"
                           "<activity id=\"A2\" type=\"Task\" original_duration=\"lots\"/>"
                           "</activities><resources><resource name=\"R\" maximum=\"many\"/></resources>"
                           "<relationships><relationship predecessor=\"A1\"/></relationships>"
                           "<network_lines><network_activity uuid=\"zz\" line=\"1\"/></network_lines></bundle>";
  testing::LogCapture log;
  ActivityBundle pasted;
  EXPECT_TRUE(paste_activity_clipboard_data(text.data(), text.size(), pasted));
  // At least one activity must survive. The check leaves open whether A2, with its unreadable
  // duration, is dropped or kept. The relationship without a successor and the line with an
  // unreadable UUID must leave nothing behind.
  EXPECT_GE(pasted.activities.size(), 1u);
  EXPECT_TRUE(pasted.relationships.empty());
  EXPECT_TRUE(pasted.networkLines.empty());
}

} // namespace
} // namespace tvx
