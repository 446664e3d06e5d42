/*
 * Feeds the loader files built in memory or in a temporary folder, many of them made by editing
 * one small valid document, and checks which way each load ends. A load gives a project, throws a
 * deserialization_user_error that carries the user's message, or gives null when it is cancelled
 * or its path cannot be opened. Several causes share the same corrupt-file message, so tests that
 * must tell them apart also read the captured log. Where the time taken matters, two input sizes
 * are loaded and the ratio of their costs is bounded.
 */
#include "tvx/convert/project_file/project_file_load.hpp"

#include "one_processor.hpp"
#include "tqd_test_files.hpp"
#include "tvx/convert/project_file/layouts_reader.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using testing::project_xml;
using testing::tqd_file;

// The sections of a project without the root element, which project_xml puts around them. Dates
// appear both with and without separators, so both spellings must be readable. Tests below search
// this text for exact fragments such as "Plant", "<settings " or "</activities>" and replace them
// by length, so a change of wording here has to be carried through to them.
constexpr std::string_view one_storepoint =
    "<settings title=\"Plant\" baseunit=\"days\"/>"
    "<storepoints><storepoint name=\"Planned\" uuid=\"00112233-4455-6677-8899-aabbccddeeff\" "
    "start=\"20240101T000000\" data_date=\"2024-01-02T00:00:00\" creation_time=\"20240101T120000\">"
    "<activities><activity id=\"A1\" description=\"Dig\" current_start=\"20240102T080000\" "
    "current_finish=\"20240103T170000\" original_duration=\"2 days\" remaining_duration=\"2 days\"/>"
    "</activities></storepoint></storepoints>";

// Loads with an empty progress callback; exceptions pass through to the caller.
std::unique_ptr<Project> load(std::string_view data) { return load_tarvena_project_from_data(data, {}); }

// The refusal must be a deserialization_user_error with exactly this text. A load that returns,
// even with null, counts as loaded and fails; an exception of another type is not caught here and
// fails the test through GoogleTest.
void expect_refused(std::string_view data, const char* message) {
  try {
    load(data);
    FAIL() << "loaded, expected: " << message;
  } catch (const deserialization_user_error& error) {
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(ProjectFileLoad, OpensPlainAndCompressedFilesOfTheSameProject) {
  for (bool compressed : {false, true}) {
    // Created anew in each pass, so the record expected at the end must come from this load and
    // not from the one before.
    testing::LogCapture log;
    const auto project = load(tqd_file(project_xml(one_storepoint), compressed));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->saveCompressed(), compressed);
    EXPECT_TRUE(project->isCompletelyLoaded());
    EXPECT_EQ(project->title(), "Plant");
    EXPECT_EQ(project->fileFormatVersion(), (FileFormatVersion{5, 7}));
    ASSERT_EQ(project->storepoints().size(), 1u);
    const Storepoint& storepoint = *project->storepoints().front();
    EXPECT_EQ(storepoint.getName(), "Planned");
    ASSERT_EQ(storepoint.activityCount(), 1u);
    EXPECT_EQ(storepoint.activities().front()->getDescription(), "Dig");
    EXPECT_TRUE(log.contains(LogLevel::info, "All sections loaded successfully"));
  }
}

TEST(ProjectFileLoad, FileWithoutHeaderLineIsPlainXml) {
  const auto project = load(testing::padded_xml(project_xml(one_storepoint)));
  EXPECT_FALSE(project->saveCompressed());
  EXPECT_EQ(project->storepoints().size(), 1u);
}

TEST(ProjectFileLoad, HeaderWithoutCompressionItemMeansCompressed) {
  const std::string text = testing::padded_xml(project_xml(one_storepoint));
  // A header that is silent on compression means compressed, whereas a file with no header at all,
  // as in the test above, is taken as plain.
  const auto project = load(testing::tqd_header("5.7", "") + testing::zlib_compressed(text));
  EXPECT_TRUE(project->saveCompressed());
}

TEST(ProjectFileLoad, SizeLimitIs128Bytes) {
  // The limit is a lower one: 127 bytes are too few, and 128 are enough to be looked at.
  expect_refused(std::string(127, ' '), file_too_small_message);
  // 128 bytes go on to the header test and fail as XML.
  expect_refused(std::string(128, ' '), file_corrupt_message);
}

TEST(ProjectFileLoad, HeaderVersionsOutsideTheKnownRangeAreRefused) {
  const std::string xml = project_xml(one_storepoint);
  // Only the header version varies here; the version attribute in the XML stays at 5.7. The newest
  // version accepted is 5.8, so 5.9 is refused although its major number is known. A text that is
  // no version counts as unsupported, while a major number too large for 32 bits gives the corrupt
  // message and not the one for future versions.
  expect_refused(tqd_file(xml, false, "5.9"), file_version_future_message);
  expect_refused(tqd_file(xml, false, "6.0"), file_version_future_message);
  expect_refused(tqd_file(xml, false, "0.0"), file_version_unsupported_message);
  expect_refused(tqd_file(xml, false, "x"), file_version_unsupported_message);
  expect_refused(tqd_file(xml, false, "99999999999.1"), file_corrupt_message);
  EXPECT_NO_THROW(load(tqd_file(xml, false, "5.7")));
  EXPECT_NO_THROW(load(tqd_file(xml, false, "5.8")));
}

TEST(ProjectFileLoad, ProjectVersionAttributeDecidesAndIsChecked) {
  // The header keeps its default here, so these refusals come from the XML itself. A root without
  // a version and a root of another name each have their own message.
  expect_refused(tqd_file(project_xml(one_storepoint, "5.9"), false), file_version_future_message);
  expect_refused(tqd_file(project_xml(one_storepoint, "0.0"), false), file_version_unsupported_message);
  expect_refused(tqd_file("<project><settings/></project>", false), file_without_version_message);
  expect_refused(tqd_file("<other version=\"5.7\"/>", false), file_missing_data_message);

  testing::LogCapture log;
  // An attribute that is present but is no version does not refuse the file: the load goes on with
  // 5.7, and the log names that version as well.
  const auto project = load(tqd_file(project_xml(one_storepoint, "abc"), false));
  EXPECT_EQ(project->fileFormatVersion(), (FileFormatVersion{5, 7}));
  EXPECT_TRUE(log.contains(LogLevel::info, "File format version: 5.7"));
}

TEST(ProjectFileLoad, DamagedDataIsRefusedAsCorrupt) {
  expect_refused(tqd_file("<project version=\"5.7\"><unclosed></project>", false), file_corrupt_message);
  // A CR before the line feed: no header, so the header line is parsed as XML.
  std::string crlf = tqd_file(project_xml(one_storepoint), false);
  crlf.insert(crlf.find('\n'), "\r");
  expect_refused(crlf, file_corrupt_message);
  // A truncated compressed body.
  const std::string compressed = tqd_file(project_xml(one_storepoint), true);
  // The ten bytes cut off include the four-byte checksum that ends a zlib stream, so the inflation
  // cannot reach a proper end.
  expect_refused(compressed.substr(0, compressed.size() - 10), file_corrupt_message);
  // A bad date-time ends the load with the same message and no project.
  std::string bad_date(one_storepoint);
  bad_date.replace(bad_date.find("20240102T080000"), 15, "tomorrow");
  expect_refused(tqd_file(project_xml(bad_date), false), file_corrupt_message);
}

TEST(ProjectFileLoad, InflationBeyondAThousandfoldIsRefused) {
  std::string xml = project_xml(one_storepoint);
  // Deflate shrinks a long run of one byte about 1030 times at best.
  xml.insert(xml.size(), "<!--" + std::string(32 << 20, ' ') + "-->");
  // The run of 32 << 20 = 33,554,432 spaces stands in a comment after the root element, so the
  // document is still well formed. At about 1030 to 1 it deflates to some 33 KB.
  const std::string file = testing::tqd_header("5.7", "yes") + testing::zlib_compressed(xml);
  // Guards the test itself: if the text did not exceed a thousand times the compressed size, a
  // refusal below would have to come from something else.
  ASSERT_GT(xml.size(), (file.size() - 44) * 1000);
  expect_refused(file, file_corrupt_message);
}

// Texts that would cost the parser far more than their size are refused
// before it allocates: tiny elements by the million (in the document and in
// a deferred collection), or one element of very many attributes.
TEST(ProjectFileLoad, TextsBeyondTheParserBoundsAreRefusedUnparsed) {
  // The smallest number of elements whose estimated cost passes the limit. If the limit has room
  // for N whole elements, this is N + 1.
  const std::size_t bomb_elements = max_parsed_node_bytes / parsed_element_bytes + 1;
  std::string tiny = "<a/>";
  while (tiny.size() < bomb_elements * 4) {
    tiny += tiny;
  }
  // Doubling overshoots, so the text is cut to four characters for each wanted element. "<a/>" has
  // exactly four, so the cut falls between two elements.
  tiny.resize(bomb_elements * 4);
  EXPECT_TRUE(xml_text_out_of_bounds("<layouts>" + tiny + "</layouts>"));
  // Eight characters fewer are two elements fewer. Of N + 1 that leaves N - 1, and with <layouts>
  // itself N, which is still within the limit; the line above is over it.
  EXPECT_FALSE(xml_text_out_of_bounds("<layouts>" + tiny.substr(8) + "</layouts>"));
  std::string attributes = "<x";
  for (std::size_t i = 0; i <= max_element_attributes; ++i) {
    attributes += " a" + std::to_string(i) + "=\"\"";
  }
  attributes += "/>";
  std::string fewer = attributes;
  fewer.erase(fewer.find(" a0=")); // one less: within the bound
  fewer += "/>";
  struct Case {
    const char* what;
    std::string content;
    bool refused;
  };
  std::string in_activity(one_storepoint);
  in_activity.insert(in_activity.find("</activities>"), "<activity id=\"A2\">" + tiny + "</activity>");
  std::string many_attributes(one_storepoint);
  many_attributes.insert(many_attributes.find("</activities>"), attributes);
  std::string within(one_storepoint);
  within.insert(within.find("</activities>"), fewer);
  const std::vector<Case> cases{{"elements in a collection", in_activity, true},
                                {"attributes of one element", many_attributes, true},
                                {"attributes within the bound", within, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::LogCapture log;
    if (c.refused) {
      expect_refused(tqd_file(project_xml(c.content), false), file_corrupt_message);
      // A refusal writes a single error record; a second one would mean that a later stage had
      // also worked on the text.
      EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
    } else {
      EXPECT_NE(load(tqd_file(project_xml(c.content), false)), nullptr);
    }
  }
}

// An activity of very many attributes is refused in time linear in its
// size: the scan stops at the first attribute past the bound.
TEST(ProjectFileLoad, AnElementOfVeryManyAttributesIsRefusedInLinearTime) {
  std::map<std::size_t, std::string> files;
  // The files are built before anything is timed, so the ratio below covers loading alone. The map
  // is keyed by attribute count and sorted, which makes begin() the smaller file.
  for (const std::size_t count : {std::size_t{25'000}, std::size_t{100'000}}) {
    std::string activity = "<activity id=\"A2\"";
    for (std::size_t i = 0; i < count; ++i) {
      activity += " a" + std::to_string(i) + "=\"\"";
    }
    activity += "/>";
    std::string content(one_storepoint);
    content.insert(content.find("</activities>"), activity);
    files[count] = tqd_file(project_xml(content), false);
  }
  const testing::LogCapture log;
  expect_refused(files.begin()->second, file_corrupt_message);
  EXPECT_TRUE(log.contains(LogLevel::error, "The file is refused unparsed: an element has more than 64 attributes"));
  // The larger file has four times the attributes. Linear work costs about 4 times as much,
  // whereas comparing each attribute with those before it would cost about 16 times.
  const double ratio = testing::cost_ratio(
      [&files](std::size_t count) {
        // The refusal is the expected end of each timed run, so it is swallowed here and does not
        // break off the measurement.
        try {
          load(files.at(count));
        } catch (const deserialization_user_error&) {
        }
      },
      25'000, 100'000);
  EXPECT_LT(ratio, testing::linear_cost_ratio_bound(25'000, 100'000));
}

// A compressed project file of the text pieces, deflated as they come, so
// that a text far larger than the test's memory needs never exists whole.
std::string compressed_file(std::size_t pieces, const std::function<std::string_view(std::size_t)>& piece) {
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, 1), Z_OK);
  std::string body;
  std::vector<unsigned char> out(1 << 16);
  // Runs one turn more than there are pieces: the last has empty input and Z_FINISH, which makes
  // zlib write out what it still holds and close the stream. Each view needs to stay valid only
  // for its own turn.
  for (std::size_t i = 0; i <= pieces; ++i) {
    const std::string_view text = i < pieces ? piece(i) : std::string_view();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    const int flush = i < pieces ? Z_NO_FLUSH : Z_FINISH;
    // An output buffer filled to the last byte may mean that more is waiting, so deflate is called
    // again until it leaves room.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      body.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return testing::tqd_header("5.7", "yes") + body;
}

// A compressed file whose text outside the activities and relationships
// inflates far beyond the file (filters of megabyte expressions) is refused
// while it is inflated, once that text passes its bound: the cost follows
// the bound, not the text; and a single attribute longer than its bound is
// refused in any file.
TEST(ProjectFileLoad, TextParsedAtOnceAndAttributeValuesAreBounded) {
  // One megabyte that all filters share, so hundreds of megabytes of document are described
  // without being held in memory.
  const std::string expression(std::size_t{1} << 20, 'x');
  const std::string head = "<?xml version=\"1.0\"?><project version=\"5.7\"><filters>";
  const std::string filter_head =
      "<filter name=\"F\" uuid=\"00112233-4455-6677-8899-aabbccddeeff\"><expression_criteria expression=\"";
  const std::string filter_tail = "\"/></filter>";
  const std::string tail = std::string("</filters>") + std::string(one_storepoint) + "</project>";
  std::map<std::size_t, std::string> files;
  for (const std::size_t filters : {std::size_t{100}, std::size_t{400}}) {
    // Three pieces for each filter, plus the head and the tail. For 100 filters that is 302
    // pieces: 0 is the head, 1 to 300 are the filters and 301 is the tail.
    files[filters] = compressed_file(filters * 3 + 2, [&](std::size_t i) -> std::string_view {
      if (i == 0) {
        return head;
      }
      if (i == filters * 3 + 1) {
        return tail;
      }
      // Pieces 1, 2 and 3 give 0, 1 and 2: the opening of the first filter, its expression and its
      // closing. Piece 4 starts the next filter.
      const std::size_t part = (i - 1) % 3;
      return part == 0 ? std::string_view(filter_head) : part == 1 ? std::string_view(expression) : filter_tail;
    });
    // The expressions alone, one megabyte for each filter, must already pass the bound, which
    // depends on the size of the compressed file.
    ASSERT_GT(filters << 20, max_parsed_at_once_bytes(files[filters].size()));
  }
  {
    const testing::LogCapture log;
    expect_refused(files.begin()->second, file_corrupt_message);
    const auto errors = log.texts(LogLevel::error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors[0].starts_with("The file is refused unparsed: the text outside its activities and "
                                      "relationships inflates to more than "))
        << errors[0];
  }
  const double ratio = testing::cost_ratio(
      [&files](std::size_t filters) {
        try {
          load(files.at(filters));
        } catch (const deserialization_user_error&) {
        }
      },
      100, 400);
  EXPECT_LT(ratio, testing::linear_cost_ratio_bound(100, 400));

  // One attribute value over its bound, in the text parsed at once and in
  // an activity, in plain files.
  const std::string long_value(max_attribute_text_bytes + 1, 'n');
  std::string in_settings(one_storepoint);
  in_settings.replace(in_settings.find("Plant"), 5, long_value);
  std::string in_activity(one_storepoint);
  // Turns the description attribute, 17 characters with its quotes, into an overlong notes
  // attribute, so the activity stays well formed and its length is the one thing wrong with it.
  in_activity.replace(in_activity.find("description=\"Dig\""), 17, "notes=\"" + long_value + "\"");
  for (const std::string& content : {in_settings, in_activity}) {
    const testing::LogCapture log;
    expect_refused(tqd_file(project_xml(content), false), file_corrupt_message);
    EXPECT_TRUE(log.contains(LogLevel::error, "The file is refused unparsed: an attribute value is longer than 16 MB"));
  }
  // A value of exactly the permitted length is accepted; the cases above are one character longer.
  std::string within(one_storepoint);
  within.replace(within.find("description=\"Dig\""), 17,
                 "notes=\"" + std::string(max_attribute_text_bytes, 'n') + "\"");
  EXPECT_NE(load(tqd_file(project_xml(within), false)), nullptr);
}

TEST(ProjectFileLoad, AFileOfMoreLayoutsThanAProjectMayHoldIsRefused) {
  std::string layouts = "<layouts>";
  // Counts up to and including the limit, so the file holds one layout too many. The XML is well
  // formed, and only the log tells this refusal from real damage.
  for (std::size_t i = 0; i <= max_file_layouts; ++i) {
    layouts += "<gantt_layout/>";
  }
  layouts += "</layouts>";
  const testing::LogCapture log;
  expect_refused(tqd_file(project_xml(std::string(one_storepoint) + layouts), false), file_corrupt_message);
  EXPECT_TRUE(log.contains(LogLevel::error, "The file holds " + std::to_string(max_file_layouts + 1) +
                                                " layouts, more than the " + std::to_string(max_file_layouts) +
                                                " a project may hold"));
}

// A file of many like faults and long texts logs a bounded amount: long
// texts cut, each kind of record a hundred times and then one summary.
TEST(ProjectFileLoad, ManyFaultsLogABoundedAmount) {
  std::string content(one_storepoint);
  std::string faults = "<relationships>";
  // Each relationship names a successor that does not exist. The first 100 such faults are logged
  // and the remaining 900 are counted in one summary, the number expected at the end.
  for (int i = 0; i < 1000; ++i) {
    faults += "<relationship predecessor=\"A1\" successor=\"missing" + std::to_string(i) + "\"/>";
  }
  faults += "</relationships>";
  content.insert(content.find("</storepoint>"), faults);
  content.replace(content.find("<activity id=\"A1\""), 18,
                  "<activity id=\"A1\" uuid=\"" + std::string(1 << 20, 'z') + "\"");
  const testing::LogCapture log;
  // Neither the unresolved relationships nor a megabyte of text that is no uuid refuses the file:
  // the project must still come back.
  ASSERT_NE(load(tqd_file(project_xml(content), false)), nullptr);
  std::size_t bytes = 0;
  for (const auto& text : log.texts()) {
    EXPECT_LE(text.size(), max_log_record_bytes + 64);
    bytes += text.size();
  }
  // All records together stay under 64 KB, although the uuid text alone has a megabyte.
  EXPECT_LT(bytes, 64u << 10);
  EXPECT_TRUE(log.contains(LogLevel::warning, "900 more records like this were not logged: Invalid Activity "
                                              "requested \"{}\""));
}

TEST(ProjectFileLoad, OldCompressedFilesAreLatin1) {
  const std::string xml = project_xml("<settings title=\"Caf\xE9\"/>", "2.9");
  // In Latin-1 the letter is the single byte E9; in UTF-8 it is the pair C3 A9, so the converted
  // title is one byte longer.
  EXPECT_EQ(load(tqd_file(xml, true, "2.9"))->title(), "Caf\xC3\xA9");
  // A plain file is passed on unchanged (and is then not valid UTF-8 text,
  // which the parser keeps as it stands).
  EXPECT_EQ(load(tqd_file(xml, false, "2.9"))->title(), "Caf\xE9");
}

TEST(ProjectFileLoad, ApplicationVersionIsReadWhenPresent) {
  std::string xml = project_xml(one_storepoint);
  xml.replace(xml.find("version=\"5.7\""), 13, "version=\"5.7\" application_version=\"5.2.0.118\"");
  EXPECT_EQ(load(tqd_file(xml, false))->savingApplicationVersion(), (ApplicationVersion{5, 2, 0, 118}));
  // A text that is no version leaves the value unset, just as an absent attribute does, and the
  // project still loads.
  xml.replace(xml.find("5.2.0.118"), 9, "five");
  EXPECT_FALSE(load(tqd_file(xml, false))->savingApplicationVersion().has_value());
  EXPECT_FALSE(load(tqd_file(project_xml(one_storepoint), false))->savingApplicationVersion().has_value());
}

TEST(ProjectFileLoad, MissingSettingsFailsASectionButReturnsTheProject) {
  std::string content(one_storepoint);
  // Cuts all that stands before the storepoints, which is the <settings> element. A section that
  // cannot be read is logged as an error, and the others are still loaded.
  content.erase(0, content.find("<storepoints>"));
  testing::LogCapture log;
  const auto project = load(tqd_file(project_xml(content), false));
  EXPECT_EQ(project->storepoints().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::error, "<settings> not loaded"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Some sections failed to load"));
  EXPECT_FALSE(project->updateStorepoint().has_value());
}

TEST(ProjectFileLoad, UpdateStorepointThatIsNoUuidLeavesUpdateModeOff) {
  std::string content(one_storepoint);
  content.replace(content.find("<settings "), 10, "<settings update_storepoint=\"none\" ");
  EXPECT_FALSE(load(tqd_file(project_xml(content), false))->updateStorepoint().has_value());
}

TEST(ProjectFileLoad, ProgressThroughTheHandleStartsAtReading) {
  testing::TemporaryFolder folder;
  const auto path = folder / "plant.tqd";
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the handle opens it.
  std::ofstream(path, std::ios::binary) << tqd_file(project_xml(one_storepoint), true);
  platform::File file(path);
  ASSERT_TRUE(file.isOpen());
  std::vector<double> fractions;
  const auto project = load_tarvena_project_from_handle(
      file, [&fractions](double fraction, std::string_view) { fractions.push_back(fraction); });
  // Needed before the first four reports are read by index.
  ASSERT_GE(fractions.size(), 4u);
  EXPECT_DOUBLE_EQ(fractions[0], 0.0);
  EXPECT_DOUBLE_EQ(fractions[1], 0.2);
  EXPECT_DOUBLE_EQ(fractions[2], 0.2);
  EXPECT_DOUBLE_EQ(fractions[3], 0.28);
  EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

// A storepoint of many activities tells the bar of them in steps, not one
// report each, still rising to the end; a small one tells each activity.
TEST(ProjectFileLoad, ManyActivitiesAreToldInSteps) {
  struct Case {
    std::size_t activities;
    std::size_t mostReports;
  };
  // Three activities must give at least 3 and at most 20 reports, 5003 at least 1000 and at most
  // 1100, or roughly one for five activities. As 5003 is not a multiple of five, the last activity
  // does not fall on such a step and yet has to be told.
  for (const Case& c : {Case{3, 20}, Case{5003, 1100}}) {
    SCOPED_TRACE(c.activities);
    std::string activities;
    for (std::size_t k = 0; k < c.activities; ++k) {
      activities += "<activity id=\"A" + std::to_string(k) + "\"/>";
    }
    std::string content(one_storepoint);
    content.replace(content.find("<activity "), content.find("</activities>") - content.find("<activity "),
                    activities);
    std::vector<double> fractions;
    std::optional<double> beforeFilters;
    const auto project = load_tarvena_project_from_data(
        tqd_file(project_xml(content), false), [&fractions, &beforeFilters](double fraction, std::string_view text) {
          // Runs before the new fraction is stored, so back() is still the report that came just
          // before the filters: the last one of the storepoints.
          if (text == "Loading Activity Filters" && !fractions.empty()) {
            beforeFilters = fractions.back();
          }
          fractions.push_back(fraction);
        });
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->storepoints().front()->activities().size(), c.activities);
    EXPECT_LE(fractions.size(), c.mostReports);
    EXPECT_GE(fractions.size(), c.activities < 1000 ? c.activities : 1000);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    // The last activity is told, filling the storepoints' share of the bar.
    ASSERT_TRUE(beforeFilters.has_value());
    EXPECT_DOUBLE_EQ(*beforeFilters, 0.2 + 0.7);
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
  }
}

// Each report may stop the load: the first report that answers false ends
// it with no project, through every entry point.
TEST(ProjectFileLoad, CancelledProgressGivesNull) {
  testing::TemporaryFolder folder;
  const auto path = folder / "plant.tqd";
  std::ofstream(path, std::ios::binary) << tqd_file(project_xml(one_storepoint), true);
  std::size_t reports = 0;
  // A first run without cancelling counts the reports; the loop then stops a fresh load at each of
  // them in turn. A callback that returns nothing never cancels.
  ASSERT_NE(load_tarvena_project_from_path(path, [&reports](double, std::string_view) { ++reports; }), nullptr);
  ASSERT_GE(reports, 4u);
  testing::LogCapture log;
  for (std::size_t stop = 0; stop < reports; ++stop) {
    SCOPED_TRACE(stop);
    std::size_t heard = 0;
    // Answers true to the first `stop` reports and false to the next. With stop = 2 it hears
    // three, and the check below shows that no report follows the refusal.
    EXPECT_EQ(load_tarvena_project_from_path(path, [&heard, stop](double, std::string_view) { return heard++ < stop; }),
              nullptr);
    EXPECT_EQ(heard, stop + 1);
  }
  EXPECT_TRUE(log.contains(LogLevel::info, "Project file load cancelled"));
}

TEST(ProjectFileLoad, ByPathOpensOrLogsAndGivesNull) {
  testing::TemporaryFolder folder;
  const auto path = folder / "plant.tqd";
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << tqd_file(project_xml(one_storepoint), compressed);
    const auto project = load_tarvena_project_from_path(path, {});
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->storepoints().size(), 1u);
    ASSERT_EQ(project->storepoints().front()->activities().size(), 1u);
    EXPECT_EQ(project->storepoints().front()->activities().front()->getDescription(), "Dig");
  }

  testing::LogCapture log;
  // By path, a file that cannot be opened gives null and a log record; a folder in place of a file
  // gives null as well. The same trouble through a handle throws, as the last test shows.
  EXPECT_EQ(load_tarvena_project_from_path(folder / "missing.tqd", {}), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not CreateFile() while deserializing"));
  EXPECT_EQ(load_tarvena_project_from_path(folder.path(), {}), nullptr);
}

// Damage anywhere in a file ends in a project or in the user's message,
// never in another exception.
TEST(ProjectFileLoad, DamagedBytesGiveAProjectOrTheUserMessage) {
  std::string content(one_storepoint);
  // Adds a calendar and a relationship, so that damaged bytes also fall into the text of those
  // sections. The relationship leads from A1 back to itself.
  content.insert(content.find("</storepoint>"),
                 "<calendars><calendar name=\"C\" default=\"\"><non_work type=\"weekly\" start=\"20240106T000000\" "
                 "interval=\"1\" count=\"2\"/></calendar></calendars><relationships><r predecessor=\"A1\" "
                 "successor=\"A1\" type=\"FinishToStart\" lag=\"1 days\"/></relationships>");
  // The level is shared by the whole process, so it is put back at the end; tests that run later
  // read the log.
  const auto logging = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);
  // A compressed file opened on one processor keeps its inflated text for
  // its readers; on more it is inflated again for them.
  for (const auto& [compressed, one_processor] : {std::pair{false, false}, {true, false}, {true, true}}) {
    const std::string file = tqd_file(project_xml(content), compressed);
    // Holds the restriction to one processor for as long as this pass lasts; it ends with the
    // optional.
    std::optional<testing::OnOneProcessor> held;
    if (one_processor) {
      ASSERT_TRUE(held.emplace().held());
    }
    // Tries every third byte with five replacements, so a file of 1200 bytes is loaded 400 * 5 =
    // 2000 times.
    for (std::size_t at = 0; at < file.size(); at += 3) {
      for (const char replacement : {'\0', '"', '<', '9', '\xff'}) {
        std::string damaged = file;
        damaged[at] = replacement;
        // The user's message is an accepted end and is caught first; the handler for
        // std::exception after it turns other exceptions into failures that name the damaged byte.
        try {
          load(damaged);
        } catch (const deserialization_user_error&) {
        } catch (const std::exception& error) {
          ADD_FAILURE() << "byte " << at << ": " << error.what();
        }
      }
    }
  }
  spdlog::set_level(logging);
}

TEST(ProjectFileLoad, UnreadableFileThroughTheHandleIsRefused) {
  // The path does not exist, so the handle is not open. The load must throw the message for
  // unreadable files; returning anything, even null, reaches FAIL.
  platform::File closed("/nonexistent/file.tqd");
  try {
    load_tarvena_project_from_handle(closed, {});
    FAIL();
  } catch (const deserialization_user_error& error) {
    EXPECT_STREQ(error.what(), file_could_not_be_read_message);
  }
}

} // namespace
} // namespace tvx
