// Projects saved and opened again: nothing the reader reads is lost, and a
// second save of the reopened project gives the same bytes.

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"

#include "layout_comparison.hpp"
#include "one_processor.hpp"
#include "project_comparison.hpp"
#include "tqd_test_files.hpp"

#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tvx {
namespace {

// Takes a project, writes it out as bytes, loads those bytes and compares the two projects, then
// writes the loaded copy and compares the bytes, first in plain and then in compressed form. The
// plain text of the first pass is the reference for the second. Sections whose contents did not
// come back are found by comparing the projects and cut from both texts, so that a gap there does
// not hide a difference elsewhere. The same bytes are also loaded under several processor counts.
// Projects come from XER test data, and one is altered by hand first.
constexpr std::size_t header_length = 44;

// Chunks are joined in the order the writer hands them over, and the empty error code tells it to
// go on. A write error is recorded without stopping, so the caller still gets the bytes written up
// to then.
std::string saved(const Project& project, bool compressed) {
  std::string bytes;
  const std::error_code error = write_project_file(project, compressed, [&bytes](std::string_view chunk) {
    bytes.append(chunk);
    return std::error_code();
  });
  EXPECT_FALSE(error) << error.message();
  return bytes;
}

std::unique_ptr<Project> reopened(const std::string& bytes) { return load_tarvena_project_from_data(bytes, {}); }

std::unique_ptr<Project> imported(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The choice callback gives one fixed answer whatever list it is handed, and progress is
  // dropped, so an import runs without anyone to ask.
  return import_xer(
      bytes, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{0, XerMultipleProjectAction::None}; },
      [](double, std::string_view) {});
}

// The document text of a saved file.
std::string document_text(const std::string& bytes, bool compressed) {
  // The compressed stream starts right after the header line, so the header is cut off before
  // inflating. A plain file has no such line and is the document text already.
  return compressed ? inflate_body(std::string_view(bytes).substr(header_length)) : bytes;
}

// The text without the named sections, for as long as the reader does not
// read them: their own readers' tests compare them. An element left without
// children is closed as the writer closes one.
std::string without_sections(const std::string& text, const std::vector<std::string>& names) {
  std::string kept;
  kept.reserve(text.size());
  const auto starts_section = [&text](std::size_t at, const std::string& name) {
    // The character after the name must end it: "graphs" matches "<graphs>", "<graphs/>" and
    // "<graphs id=...", but not "<graphs_old>".
    const std::size_t after = at + 1 + name.size();
    return text[at] == '<' && text.compare(at + 1, name.size(), name) == 0 && after < text.size() &&
           (text[after] == ' ' || text[after] == '>' || text[after] == '/');
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto section = std::find_if(names.begin(), names.end(),
                                      [&](const std::string& name) { return starts_section(at, name); });
    if (section != names.end()) {
      const std::size_t end = text.find('>', at);
      // A self-closed section ends at its own '>'. Otherwise the first closing tag of that name
      // ends it, which relies on a section not holding another element of its own name.
      if (text[end - 1] == '/') {
        at = end + 1;
      } else {
        const std::string close = "</" + *section + ">";
        at = text.find(close, at) + close.size();
      }
      continue;
    }
    // A closing tag that directly follows a kept '>' may close an element that has just lost its
    // children. Tags already ending in "/>" are left out here.
    if (text.compare(at, 2, "</") == 0 && !kept.empty() && kept.back() == '>' && kept[kept.size() - 2] != '/') {
      // "<name ...></name>" becomes "<name .../>".
      const std::size_t end = text.find('>', at);
      const std::string name = text.substr(at + 2, end - at - 2);
      // The last kept tag has to be the opening tag of the same name. In "<a><b>x</b></a>", at
      // "</a>" the last kept tag is "</b>", so the name does not match and the text is copied as
      // it stands.
      const std::size_t start = kept.rfind('<');
      const char after = kept[start + 1 + name.size()];
      if (kept.compare(start + 1, name.size(), name) == 0 && (after == ' ' || after == '>')) {
        // The final '>' is overwritten and a new one added: "<a id="1">" turns into "<a id="1"/>",
        // attributes kept.
        kept.back() = '/';
        kept += '>';
        at = end + 1;
        continue;
      }
    }
    kept += text[at++];
  }
  return kept;
}

bool has_user_defined_fields(const Project& project) {
  return std::any_of(project.storepoints().begin(), project.storepoints().end(), [](const auto& storepoint) {
    return !storepoint->userDefinedFields().empty() || !storepoint->codeUserDefinedFields().empty() ||
           !storepoint->codeValueUserDefinedFields().empty();
  });
}

// The ids are kept in the project's order, so graphs that come back reordered count as different,
// as missing ones do.
std::vector<boost::uuids::uuid> graph_uuids(const Project& project) {
  std::vector<boost::uuids::uuid> uuids;
  for (const auto& graph : project.graphs()) {
    uuids.push_back(graph->getUuid());
  }
  return uuids;
}

// The sections of the saved project that the reopened one lacks.
std::vector<std::string> sections_not_read_back(const Project& saved, const Project& reopened) {
  std::vector<std::string> names;
  // The three sections are dropped when no field at all came back. If some did, the sections stay
  // in the comparison and a partial loss shows up as differing bytes.
  if (has_user_defined_fields(saved) && !has_user_defined_fields(reopened)) {
    names.insert(names.end(), {"user_defined", "codes_user_defined", "code_values_user_defined"});
  }
  if (saved.layoutSets() != reopened.layoutSets() || saved.activeLayoutSetId() != reopened.activeLayoutSetId()) {
    names.push_back("layout_sets");
  }
  if (graph_uuids(saved) != graph_uuids(reopened)) {
    names.push_back("graphs");
  }
  if (!(saved.checkerParameters() == reopened.checkerParameters()) ||
      saved.checkerResults() != reopened.checkerResults()) {
    names.push_back("cpm_checker");
  }
  return names;
}

// Saved, reopened and compared, then saved again: the same bytes.
void expect_round_trip(const Project& project) {
  // Filled by the uncompressed pass and read by the compressed one, so the loop must take false
  // before true.
  std::string plain;
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    const std::string first = saved(project, compressed);
    const auto copy = reopened(first);
    ASSERT_NE(copy, nullptr);
    testing::expect_same_schedule(project, *copy);
    testing::expect_same_layouts(project, *copy);
    EXPECT_EQ(copy->saveCompressed(), compressed);
    const std::string second = saved(*copy, compressed);
    // Saving must not change the project or depend on how often it was saved. With == inside
    // EXPECT_TRUE a failure prints the message, where EXPECT_EQ would print both files whole.
    EXPECT_TRUE(saved(project, compressed) == first) << "a second save of the project differs";
    // On one processor the loader reads the batches of the activities and
    // relationships on its own thread (a compressed file's from the text it
    // kept as it inflated it, not inflating them again); on two a thread
    // beside it inflates and scans them ahead, on more two threads do: the
    // same project every way.
    for (const int processors : {1, 2, 3}) {
      SCOPED_TRACE(std::to_string(processors) + " processors");
      const testing::OnProcessors held(processors);
      if (!held.held()) {
        // A count that cannot be held is skipped, except one processor, which has to work on
        // whatever machine runs the test.
        ASSERT_NE(processors, 1);
        continue;
      }
      const auto again = reopened(first);
      ASSERT_NE(again, nullptr);
      // The reference here is the first reopened copy and its save, not the original project: both
      // sides have been through the reader, so a section it does not read cannot upset the
      // comparison.
      testing::expect_same_schedule(*copy, *again);
      EXPECT_TRUE(saved(*again, compressed) == second) << "reopened on " << processors << ", a second save differs";
    }
    if (compressed) {
      // 43 characters and the newline make up header_length, 44.
      EXPECT_EQ(first.substr(0, header_length), "TQD!!!!|VERSION=5.8|COMPRESSION=yes|!!!!DQT\n");
      EXPECT_TRUE(document_text(first, true) == plain);
      // The body must give the plain text through both inflate_body and zlib_inflated, so the
      // result does not rest on one inflating function.
      EXPECT_TRUE(testing::zlib_inflated(std::string_view(first).substr(header_length), plain.size() + 1) == plain);
    } else {
      // rfind with position 0 looks at the start of the text alone, which makes this a test for a
      // prefix.
      EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project version=\"5.8\"", 0), 0u);
      plain = first;
    }
    const std::vector<std::string> unread = sections_not_read_back(project, *copy);
    // With nothing to cut, the files are compared byte for byte, compressed bytes included.
    // Sections can be cut from text but not from a compressed stream, so otherwise both are
    // inflated first.
    const std::string a = unread.empty() ? first : without_sections(document_text(first, compressed), unread);
    const std::string b = unread.empty() ? second : without_sections(document_text(second, compressed), unread);
    // Both ends are passed, so the search stops at the end of the shorter text and the sizes may
    // differ.
    const auto difference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_TRUE(a == b) << "second save differs, sizes " << a.size() << " and " << b.size() << " from byte "
                        << (difference.first - a.begin()) << ": \""
                        << std::string(difference.first, a.end()).substr(0, 300) << "\" became \""
                        << std::string(difference.second, b.end()).substr(0, 300) << "\"";
  }
}

TEST(ProjectFileRoundTrip, EverySampleXerProjectReopensUnchanged) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("xer", ".xer");
  // Without this an empty folder would pass, since the loop would have nothing to check.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::unique_ptr<Project> project;
    try {
      project = imported(file);
    } catch (const std::exception& error) {
      continue; // files the importer refuses have nothing to save
    }
    ASSERT_NE(project, nullptr);
    expect_round_trip(*project);
  }
}

// What XER files do not hold: every constraint kind, entered and computed
// costs, resources billed by the day at other than one unit per base,
// options in their non-default sense, explanations and the update
// storepoint.
TEST(ProjectFileRoundTrip, ScheduleDetailsBeyondTheSamplesReopenUnchanged) {
  TVX_REQUIRE_TEST_DATA();
  auto project = imported(testing::test_data_folder().value() / "xer" / "percent-complete-8.4.xer");
  ASSERT_NE(project, nullptr);
  Storepoint& storepoint = *project->storepoints().front();
  ASSERT_GE(storepoint.activityCount(), 8u);
  const boost::gregorian::date day(2024, 3, 15);
  // The activity at index kind gets the constraint of that number, so the project needs at least
  // as many activities as there are kinds.
  for (int kind = 0; kind < constraint_type_count; ++kind) {
    Activity& activity = *storepoint.activities()[static_cast<std::size_t>(kind)];
    activity.setConstraint(make_constraint(static_cast<ConstraintType>(kind), day));
  }
  Activity& first = *storepoint.activities()[0];
  first.setCostToDate(currency_t{1005}, true);
  // An XML parser turns a raw CR LF into LF, and raw tabs and line ends in attributes into spaces,
  // so these survive only if they are written as character references. The last two bytes are one
  // UTF-8 letter.
  first.setDescription("Pour \"slab\" <A&B>\r\nline two\ttab 'x' \xC3\xA9");
  first.setNotes("  leading and trailing  ");
  for (const std::int32_t unitsPerBase : {0, 3}) {
    auto resource = std::make_shared<Resource>("Billed daily " + std::to_string(unitsPerBase), ResourceType::Labor,
                                               "units", 8.0, BaseUnit::Days, unitsPerBase, currency_t{125000},
                                               currency_t{0});
    ASSERT_TRUE(storepoint.resources().addResource(resource));
    ResourceAssignment assignment;
    // Both resources go to the same activity, which then has two assignments to keep apart.
    assignment.activity = storepoint.activities()[2]->getUuid();
    assignment.resource = resource;
    assignment.allocation = 16.0;
    ASSERT_TRUE(storepoint.resources().addAssignment(assignment));
  }
  storepoint.options().useConstraints = false;
  storepoint.options().useDataDate = true;
  storepoint.options().statusOn = StatusOn::Master;
  storepoint.options().lagCalendar = LagCalendar::CalendarDays;
  storepoint.setIdIncrement(7);
  storepoint.checker().setExplanation(first.getUuid(), Explanation{"Weather", ExplanationType::OpenStart});
  storepoint.checker().setExplanation(storepoint.activities()[1]->getUuid(),
                                      Explanation{"Long pour", ExplanationType::ExcessiveDuration});
  project->setUpdateStorepoint(storepoint.getUuid());
  project->setTitle("Plant \"North\"");
  project->setAutoScheduling(false);
  ProjectProperties properties;
  properties.company = "Acme <North> & \"Sons\"";
  properties.comments = "line one\r\nline two";
  properties.keywords = "slab, pour";
  properties.creationDate = boost::posix_time::ptime(day, boost::posix_time::hours(9));
  project->setProperties(properties);
  expect_round_trip(*project);
}

} // namespace
} // namespace tvx
