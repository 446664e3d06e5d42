// The readers of the project file's layout sets, graphs and schedule
// checker sections.

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/checker_reader.hpp"
#include "tvx/convert/project_file/graphs_reader.hpp"
#include "tvx/convert/project_file/graphs_writer.hpp"
#include "tvx/convert/project_file/layout_sets_reader.hpp"
#include "tvx/convert/project_file/layout_sets_writer.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "printed_xml.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::LogCapture;

// The generator throws on malformed text, so a typing error in a test's identifier ends that test
// at once.
boost::uuids::uuid uuid_of(const char* text) { return boost::uuids::string_generator()(text); }

// Wraps the given sections in a project element and parses them. The document owns all elements
// and the pointer leads into it, so a Root must outlive each use of its project pointer.
struct Root {
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* project = nullptr;

  explicit Root(const std::string& sections) {
    // The version written here is fixed. Readers that depend on a version get it as an argument,
    // which can differ from this attribute.
    const std::string text = "<project version=\"5.7\">" + sections + "</project>";
    EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text;
    project = document.RootElement();
  }
};

using testing::printed_xml;

// A project with one storepoint and one default layout. The layout's identifier is generated, so
// it is kept here for the tests to put into their sets.
struct ProjectWithLayouts {
  Project project;
  boost::uuids::uuid layout;

  ProjectWithLayouts() {
    project.createStorepoint("Planned", false);
    EXPECT_TRUE(project.addDefaultLayoutIfNecessary());
    layout = project.layouts().front()->getUuid();
  }
};

TEST(LayoutSetsReader, WrittenSetsReadBack) {
  ProjectWithLayouts source;
  const auto plan = uuid_of("00000000-0000-0000-0000-0000000000f1");
  const auto other = uuid_of("00000000-0000-0000-0000-0000000000f2");
  // The second set is the active one, so a reader that simply took the first set as active would
  // be noticed.
  source.project.replaceLayoutSets(
      {LayoutSet{"Plan", plan, {source.layout}}, LayoutSet{"", other, {source.layout}}}, other);
  const std::string text = printed_xml([&](ProjectXmlPrinter& printer) { write_layout_sets(printer, source.project); });
  Root root(text);
  // The sets are read into the project they were written from, because that project holds the
  // layout they name.
  ASSERT_TRUE(load_layout_sets(*root.project, source.project));
  ASSERT_EQ(source.project.layoutSets().size(), 2u);
  EXPECT_EQ(source.project.layoutSets()[0], (LayoutSet{"Plan", plan, {source.layout}}));
  // An empty name does not make a set invalid, as long as the attribute is present.
  EXPECT_EQ(source.project.layoutSets()[1].name, "");
  EXPECT_EQ(source.project.activeLayoutSetId(), other);
  // Writing once more must give the same text, which covers whatever the checks above do not look
  // at.
  EXPECT_EQ(printed_xml([&](ProjectXmlPrinter& printer) { write_layout_sets(printer, source.project); }), text);
}

// Damage in this section never fails the load. The reader logs it, drops what it cannot use and
// makes sure that at least one set remains and that one is active.
TEST(LayoutSetsReader, DamagedSetsAndTheDefaultSet) {
  struct Case {
    const char* name;
    std::string xml;
    // The expected error messages in the order they are logged; the whole list is compared, so an
    // additional message fails the case as well.
    std::vector<std::string> errors;
    std::vector<std::string> names; // of the sets read; "Default" for the default set
  };
  // The "@" stands for the identifier of the target project's layout, which is not known until the
  // project is made inside the loop.
  const std::string layout = "<layout uuid=\"@\"/>";
  // A set without a uuid or with a nil one is dropped, and with no set left the default set takes
  // over. A set whose layout elements are all unreadable is still kept under its name. In the last
  // case both sets are good and just the active attribute is unreadable.
  const std::vector<Case> cases = {
      {"no section", "", {}, {"Default"}},
      {"no uuid", "<layout_sets><layout_set name=\"A\">" + layout + "</layout_set></layout_sets>",
       {"Could not load layout set. Required attribute or child element is missing.",
        "No active layout attribute in xml_layouts. Setting to first layout set."},
       {"Default"}},
      {"nil uuid",
       "<layout_sets active=\"00000000-0000-0000-0000-0000000000f1\"><layout_set "
       "uuid=\"00000000-0000-0000-0000-000000000000\" name=\"A\">" + layout + "</layout_set></layout_sets>",
       {"Could not load layout set. UUID or Name is invalid.",
        "Active layout set was not found in replacement layout sets. Setting to first layout set"},
       {"Default"}},
      {"layouts without uuid",
       "<layout_sets active=\"00000000-0000-0000-0000-0000000000f1\"><layout_set "
       "uuid=\"00000000-0000-0000-0000-0000000000f1\" name=\"A\"><layout/><layout uuid=\"x\"/></layout_set>"
       "</layout_sets>",
       {"Required attribute 'uuid' missing from layout view layout element",
        "Required attribute 'uuid' is invalid in layout view  layout element"},
       {"A"}},
      {"active names no set",
       "<layout_sets active=\"nonsense\"><layout_set uuid=\"00000000-0000-0000-0000-0000000000f1\" name=\"A\">" +
           layout + "</layout_set><layout_set uuid=\"00000000-0000-0000-0000-0000000000f2\" name=\"B\">" + layout +
           "</layout_set></layout_sets>",
       {"Loaded active layout set uuid is nil. Setting to first layout set."},
       {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectWithLayouts target;
    std::string xml = c.xml;
    // The loop ends because the inserted uuid text consists of hexadecimal digits and hyphens and
    // can never bring in a new "@".
    for (std::size_t at = xml.find('@'); at != std::string::npos; at = xml.find('@')) {
      xml.replace(at, 1, cached_uuid_to_string(target.layout));
    }
    Root root(xml);
    LogCapture log;
    ASSERT_TRUE(load_layout_sets(*root.project, target.project));
    EXPECT_EQ(log.texts(LogLevel::error), c.errors);
    std::vector<std::string> names;
    for (const LayoutSet& set : target.project.layoutSets()) {
      names.push_back(set.name);
    }
    EXPECT_EQ(names, c.names);
    // Holds in every case: where the active attribute is missing, unreadable or names a set that
    // was dropped, the first set is chosen, and in the remaining cases the first set is the right
    // one anyway.
    EXPECT_EQ(target.project.activeLayoutSetId(), target.project.layoutSets().front().identifier);
    if (c.names == std::vector<std::string>{"Default"}) {
      // The default set lists the layouts of the project, here the single default layout.
      EXPECT_EQ(target.project.layoutSets().front().layouts, std::vector<boost::uuids::uuid>{target.layout});
    }
  }
}

TEST(GraphsReader, WrittenGraphsReadBack) {
  Project source;
  source.createStorepoint("Planned", false);
  ASSERT_TRUE(source.addDefaultGraphs());
  // Two settings are given explicit values, so the text to be read back contains a base unit and a
  // sightline flag that were chosen here.
  source.graphs().front()->setCurvesBaseUnit(BaseUnit::Weeks);
  source.graphs().front()->setShowSightlines(true);
  const std::string text = printed_xml([&](ProjectXmlPrinter& printer) { write_graphs(printer, source); });
  Root root(text);
  Project target;
  target.createStorepoint("Planned", false);
  // The version must match the form that the writer produced. With a version below 5.7 the reader
  // would expect the elements' older attributes.
  ASSERT_TRUE(load_graphs(*root.project, FileFormatVersion{5, 7}, target));
  ASSERT_EQ(target.graphs().size(), source.graphs().size());
  for (std::size_t i = 0; i < source.graphs().size(); ++i) {
    EXPECT_EQ(target.graphs()[i]->getUuid(), source.graphs()[i]->getUuid());
    EXPECT_EQ(target.graphs()[i]->elements().size(), source.graphs()[i]->elements().size());
  }
  // The loop compares just identifiers and element counts; comparing the written text covers the
  // remaining attributes and the elements' contents.
  EXPECT_EQ(printed_xml([&](ProjectXmlPrinter& printer) { write_graphs(printer, target); }), text);
}

// Required attributes are strict, and one bad value drops the whole graph. Optional ones are
// lenient, and a bad value there leaves the graph in place without a message.
TEST(GraphsReader, AttributesAndDamagedGraphs) {
  // Lacks histograms_style, which is required, so this text alone already makes the first damaged
  // case. The other uses append a style to it.
  const std::string good = "uuid=\"00000000-0000-0000-0000-0000000000a1\" curves_shown=\"combined\" "
                           "combined_curve_color=\"rgb(255, 0, 0)\"";
  struct Case {
    std::string attributes;
    const char* error; // empty: the graph reads
  };
  // The second case shows that the style is matched with its exact case: "Stacked" is refused
  // where "stacked" would be read.
  const std::vector<Case> cases = {
      {good, "Graph missing required attribute"},
      {good + " histograms_style=\"Stacked\"", "Could not parse Graph histograms_style"},
      {"uuid=\"00000000-0000-0000-0000-000000000000\" curves_shown=\"combined\" combined_curve_color=\"rgb(0, 0, 0)\" "
       "histograms_style=\"stacked\"",
       "Graph missing uuid"},
      {"uuid=\"00000000-0000-0000-0000-0000000000a1\" curves_shown=\"both\" combined_curve_color=\"rgb(0, 0, 0)\" "
       "histograms_style=\"stacked\"",
       "Could not parse Graph curves_shown"},
      {"uuid=\"00000000-0000-0000-0000-0000000000a1\" curves_shown=\"combined\" combined_curve_color=\"red\" "
       "histograms_style=\"stacked\"",
       "Could not parse Graph combined_curve_color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    Root root("<graphs><graph name=\"G\" " + c.attributes + "/></graphs>");
    Project project;
    LogCapture log;
    // A dropped graph does not make the load fail; it is reported by exactly one logged error.
    ASSERT_TRUE(load_graphs(*root.project, FileFormatVersion{5, 7}, project));
    EXPECT_TRUE(project.graphs().empty());
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{c.error});
  }
  // The same required attributes, now complete, with optional ones in unusual spellings and an
  // unknown child element.
  Root root("<graphs><graph name=\"G\" " + good +
            " histograms_style=\"side_by_side\" curves_base_unit=\"day\" histograms_base_unit=\"Fortnights\" "
            "show_sightlines=\"FALSE\" show_non_working_days=\"no\"><other/></graph></graphs>");
  Project project;
  LogCapture log;
  ASSERT_TRUE(load_graphs(*root.project, FileFormatVersion{5, 7}, project));
  ASSERT_EQ(project.graphs().size(), 1u);
  const Graph& graph = *project.graphs().front();
  EXPECT_EQ(graph.curvesShown(), Graph::CurvesShown::Combined);
  EXPECT_EQ(graph.histogramsStyle(), Graph::HistogramsStyle::SideBySide);
  // The singular "day" is accepted as the unit Days.
  EXPECT_EQ(graph.curvesBaseUnit(), BaseUnit::Days);
  // An unknown unit leaves the setting empty instead of choosing some other unit.
  EXPECT_EQ(graph.histogramsBaseUnit(), std::nullopt);
  // This flag is read without regard to case, unlike the histogram style.
  EXPECT_FALSE(graph.showSightlines());
  // The word "no" does not count as false.
  EXPECT_TRUE(graph.showNonWorkingDays());
  EXPECT_TRUE(log.texts().empty());
}

// Files below 5.7 name a graph element's quantities by column names; the
// file's version chooses the form.
TEST(GraphsReader, ElementsReadInTheFormOfTheFilesVersion) {
  const std::string graph =
      "<graphs><graph name=\"G\" uuid=\"00000000-0000-0000-0000-0000000000a1\" curves_shown=\"combined\" "
      "combined_curve_color=\"rgb(255, 0, 0)\" histograms_style=\"stacked\">"
      "<histogram_element start_column=\"Current Start\" finish_column=\"Current Finish\" "
      "quantity_column=\"Budgeted Cost\" color=\"rgb(0, 0, 255)\"/></graph></graphs>";
  Root root(graph);
  // The same parsed text is read twice. Its root says 5.7 both times, so the different element
  // counts come from the version argument alone: 5.6 understands the column names and yields one
  // element, 5.7 finds none it can use.
  for (const auto& [version, elements] :
       std::vector<std::pair<FileFormatVersion, std::size_t>>{{{5, 6}, 1}, {{5, 7}, 0}}) {
    Project project;
    ASSERT_TRUE(load_graphs(*root.project, version, project));
    // The graph itself is read for both versions; just its element is lost.
    ASSERT_EQ(project.graphs().size(), 1u);
    EXPECT_EQ(project.graphs().front()->elements().size(), elements) << version.major << "." << version.minor;
  }
}

TEST(CheckerReader, CurrentAndOlderNamesReadAlike) {
  // The thresholds all differ, so two mixed-up attributes would show. The last two carry signs,
  // and 10000000000 does not fit into 32 bits.
  const std::string current =
      "<cpm_checker><parameters open_starts=\"2\" open_finishes=\"3\" excess_duration=\"4\" excess_lag=\"5\" "
      "excess_free_float=\"6\" excess_total_float=\"7\" constraints=\"8\" minimum_percent_critical=\"-5\" "
      "maximum_percent_critical=\"+10000000000\"/>"
      "<results date=\"2024-03-01T10:00:00\" open_starts=\"Passed\" open_finishes=\"Explained\" "
      "excess_duration=\"Passed\" excess_lag=\"Passed\" excess_free_float=\"Passed\" excess_total_float=\"Passed\" "
      "constraints=\"Passed\" percent_critical=\"Passed\"><parameters open_starts=\"9\"/></results></cpm_checker>";
  // The same content under the older names, for example perclow for minimum_percent_critical and
  // dateran for the results' date.
  const std::string older =
      "<cpm_checker><cpmparams openstart=\"2\" openfin=\"3\" excessdur=\"4\" excesslag=\"5\" excessfloat=\"6\" "
      "excesstotalfloat=\"7\" constraints=\"8\" perclow=\"-5\" perchigh=\"+10000000000\"/>"
      "<cpmresults dateran=\"2024-03-01T10:00:00\" openstart=\"Passed\" openfinish=\"Explained\" duration=\"Passed\" "
      "lag=\"Passed\" freefloat=\"Passed\" totalfloat=\"Passed\" constraints=\"Passed\" percentcritical=\"Passed\">"
      "<cpmparams openstart=\"9\"/></cpmresults></cpm_checker>";
  for (const std::string& xml : {current, older}) {
    Root root(xml);
    Project project;
    // Both texts are read as version 5.7, so the older names are recognised by themselves and not
    // through the file's version.
    ASSERT_TRUE(load_cpm_checker(*root.project, FileFormatVersion{5, 7}, project));
    const CPMCheckerParameters& parameters = project.checkerParameters();
    EXPECT_EQ(parameters.open_starts, 2);
    EXPECT_EQ(parameters.excess_free_float, 6);
    EXPECT_EQ(parameters.excess_total_float, 7);
    EXPECT_EQ(parameters.minimum_percent_critical, -5);
    EXPECT_EQ(parameters.maximum_percent_critical, 10000000000);
    ASSERT_TRUE(project.checkerResults());
    const CPMCheckerResults& results = *project.checkerResults();
    EXPECT_EQ(results.date, boost::posix_time::time_from_string("2024-03-01 10:00:00"));
    // Neither text has a checkerPassed attribute, so the verdict comes from the single checks.
    // "Explained" counts as passed there, or open_finishes would spoil it.
    EXPECT_TRUE(results.passed);
    EXPECT_EQ(results.open_finishes, CheckResult::Explained);
    EXPECT_EQ(results.parameters.open_starts, 9);
    // The nested parameters name just open_starts. The missing threshold takes the default 1, not
    // the 3 of the section's own parameters.
    EXPECT_EQ(results.parameters.open_finishes, 1);
  }
}

TEST(CheckerReader, VerdictDateAndDamagedThresholds) {
  // A point in time made from a date alone is that day's midnight, the value expected wherever the
  // results' own date is not used.
  const boost::posix_time::ptime today(local_today());
  struct Case {
    std::string results;
    FileFormatVersion version;
    bool passed;
    boost::posix_time::ptime date;
  };
  // Without checkerPassed, results whose checks are largely missing do not pass. An explicit
  // "true" wins over a failed check, while "yes" is not taken as true. Version 0.52 ignores even a
  // readable date and uses today, as does an unreadable or missing one.
  const std::vector<Case> cases = {
      {"<results date=\"2024-03-01T10:00:00\" open_starts=\"passed\"/>", {5, 7}, false,
       boost::posix_time::time_from_string("2024-03-01 10:00:00")},
      {"<results date=\"2024-03-01T10:00:00\" checkerPassed=\"true\" open_starts=\"Failed\"/>", {5, 7}, true,
       boost::posix_time::time_from_string("2024-03-01 10:00:00")},
      {"<results date=\"2024-03-01T10:00:00\" checkerPassed=\"true\"/>", {0, 52}, true, today},
      {"<results date=\"someday\" checkerPassed=\"yes\"/>", {5, 7}, false, today},
      {"<results/>", {5, 7}, false, today},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.results);
    Root root("<cpm_checker>" + c.results + "</cpm_checker>");
    Project project;
    ASSERT_TRUE(load_cpm_checker(*root.project, c.version, project));
    ASSERT_TRUE(project.checkerResults());
    EXPECT_EQ(project.checkerResults()->passed, c.passed);
    EXPECT_EQ(project.checkerResults()->date, c.date);
    // None of the cases has a parameters element in the section itself, so the project's
    // thresholds stay at their defaults.
    EXPECT_EQ(project.checkerParameters(), CPMCheckerParameters{});
  }
  // A trailing blank, a hexadecimal form, an empty value and a fraction are all refused; the whole
  // attribute must be one decimal integer.
  for (const char* threshold : {"5 ", "0x10", "", "1.5"}) {
    Root root(std::string("<cpm_checker><parameters excess_lag=\"") + threshold + "\"/></cpm_checker>");
    Project project;
    // Unlike damage in layout sets or graphs, a bad threshold is not logged and skipped: the
    // exception leaves the load function.
    EXPECT_THROW(load_cpm_checker(*root.project, FileFormatVersion{5, 7}, project), attribute_conversion_error)
        << threshold;
  }
  // A project without the section loads successfully and simply has no checker results.
  Root root("");
  Project project;
  ASSERT_TRUE(load_cpm_checker(*root.project, FileFormatVersion{5, 7}, project));
  EXPECT_FALSE(project.checkerResults());
}

} // namespace
} // namespace tvx
