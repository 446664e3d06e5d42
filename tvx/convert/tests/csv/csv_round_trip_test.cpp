/*
 * Exports a storepoint's activities to CSV, imports the text again and compares the two models,
 * first on a small plan built in the test and then on a cost-loaded sample. The column mapping is
 * derived from the header of an exported text, so the tests follow the captions rather than fixed
 * positions. The helpers turn a storepoint into text, text into a project, and either one into
 * maps or lists that compare without regard to storage order. The sample makes the trip twice: its
 * first import is compared with the sample on selected columns, the second with the first on a
 * wider set of facts.
 */
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/csv/csv_import.hpp"

#include "tvx/convert/xer/xer_import.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/test_data.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace tvx {
namespace {

using testing::at;

// The column number (from 1) of the caption in the header line.
std::int32_t csv_round_trip_column(const std::string& header, const std::string& caption) {
  // The cells are views into the header and keep their quotes, which is why the caption is wrapped
  // in quotes before the search. The header must outlive the views.
  std::vector<std::string_view> cells;
  split_csv_line(header, 0, cells);
  const auto found = std::find(cells.begin(), cells.end(), "\"" + caption + "\"");
  EXPECT_NE(found, cells.end()) << caption;
  // The third cell has offset 2 and gives column 3. A missing caption only records a failure: the
  // function still returns, with one more than the number of cells.
  return static_cast<std::int32_t>(found - cells.begin()) + 1;
}

// The options of a user who maps every column our export writes that the
// import reads, by the captions of the header line.
CsvImportOptions csv_round_trip_options(const std::string& text) {
  // Takes the text up to the first line break, or the whole text when there is none, since substr
  // accepts npos as a length.
  const std::string header = text.substr(0, text.find('\n'));
  CsvImportOptions options;
  // The header is the one line to pass over; without this it would be offered to the import as an
  // activity row.
  options.skipLines = 1;
  options.column(CsvTarget::ActivityId) = csv_round_trip_column(header, "Id");
  options.column(CsvTarget::Description) = csv_round_trip_column(header, "Description");
  options.column(CsvTarget::OriginalDuration) = csv_round_trip_column(header, "Original Duration");
  options.column(CsvTarget::RemainingDuration) = csv_round_trip_column(header, "Remaining Duration");
  options.column(CsvTarget::StartDate) = csv_round_trip_column(header, "Current Start");
  options.column(CsvTarget::FinishDate) = csv_round_trip_column(header, "Current Finish");
  options.column(CsvTarget::ConstraintType) = csv_round_trip_column(header, "Constraint Type");
  options.column(CsvTarget::ConstraintDate) = csv_round_trip_column(header, "Constraint Date");
  // The milestone target reads the column of type names, so plain tasks and milestones come back
  // through the same cells.
  options.column(CsvTarget::Milestone) = csv_round_trip_column(header, "Activity Type");
  options.column(CsvTarget::BudgetedCost) = csv_round_trip_column(header, "Budgeted Cost");
  options.column(CsvTarget::Predecessors) = csv_round_trip_column(header, "Predecessors");
  return options;
}

TEST(CsvRoundTrip, ExportedActivitiesImportAgain) {
  const testing::ScopedFixedClock clock(at(2024, 3, 1, 12));
  Project project;
  Storepoint* storepoint = project.createStorepoint("Plan", true);
  // The start is set first with the duration locked, then the duration with the start locked, so
  // the second call lengthens the activity without moving the start just given. The activity is
  // moved into the storepoint, and the returned pointer is what the relationships below refer to.
  const auto add = [&](const std::string& id, const std::string& description, DateTime start, std::int32_t days) {
    Activity activity(id, storepoint);
    activity.setDescription(description);
    CalendarActivity(activity).setCurrentStart(start, LockMode::LockDuration);
    CalendarActivity(activity).setOriginalDuration(BaseSpan{days, BaseUnit::Days}, LockMode::LockStart);
    return storepoint->createActivity(std::move(activity));
  };
  // The descriptions hold what CSV has to quote: a comma and double quotes here, a line break in
  // A10. A10 also sorts before A2 as text, so its position by name differs from its order of
  // creation.
  Activity* a1 = add("A1", "Dig, then \"pour\"", at(2024, 3, 4), 3);
  Activity* a2 = add("A2", "Frame", at(2024, 3, 7), 2);
  Activity* a10 = add("A10", "Roof\nand walls", at(2024, 3, 5), 4);
  ASSERT_EQ(storepoint->createRelationship(Relationship(a1, a2), true), 4);
  ASSERT_EQ(storepoint->createRelationship(
                Relationship(a1, a10, testing::SS, BaseSpan{1, BaseUnit::Days}, false), true),
            4);
  ASSERT_EQ(storepoint->createRelationship(Relationship(a2, a10, testing::FF, BaseSpan{0, BaseUnit::Days}, false),
                                           true),
            4);

  std::ostringstream exported;
  export_activities_csv(*storepoint, exported);
  // The mapping comes from the first export, whose A10 description still holds the line break.
  // Just its header line is used, so the change to the description below leaves the column numbers
  // valid.
  const CsvImportOptions options = csv_round_trip_options(exported.str());

  // Descriptions with line breaks span lines, which the import reads as
  // rows of their own: keep them to one line for the trip back.
  a10->setDescription("Roof and walls");
  std::ostringstream again;
  export_activities_csv(*storepoint, again);
  std::istringstream input(again.str());
  const auto imported = import_csv(input, "Plan", options);
  // A reference into the imported project, so that project has to stay alive until the last
  // comparison.
  const Storepoint& copy = *imported->storepoints().front();

  ASSERT_EQ(copy.activityCount(), 3u);
  // Activities are matched by ID, not by position, so the import is free to store them in another
  // order. The count checked before this loop rules out extra activities, which the lookups alone
  // would not notice.
  for (const auto& original : storepoint->activities()) {
    SCOPED_TRACE(original->getId());
    const Activity* read = copy.getActivityById(original->getId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getDescription(), original->getDescription());
    EXPECT_EQ(read->getOriginalDuration(), original->getOriginalDuration());
    EXPECT_EQ(read->currentStart(), original->currentStart());
    EXPECT_EQ(read->currentNext(), original->currentNext());
  }
  // Writes each link as one string of predecessor ID, successor ID, type code and lag count, then
  // sorts the strings. The link from A1 to A10 with a lag of one day thus starts with "A1A10" and
  // ends with "1", and two storepoints compare equal whatever order they hold their links in.
  const auto described = [](const Storepoint& from) {
    std::vector<std::string> list;
    for (const Relationship& relationship : from.getRelationships()) {
      list.push_back(relationship.predecessor()->getId() + relationship.successor()->getId() +
                     std::string(relationship_type_code(relationship.type())) +
                     std::to_string(relationship.lag().count));
    }
    std::sort(list.begin(), list.end());
    return list;
  };
  EXPECT_EQ(described(copy), described(*storepoint));
  // The earliest of the three starts, that of A1, has to come back as the start of the whole
  // storepoint.
  EXPECT_EQ(copy.getStartDate(), at(2024, 3, 4));
}

std::string csv_round_trip_text(Storepoint& storepoint) {
  std::ostringstream out;
  export_activities_csv(storepoint, out);
  return out.str();
}

std::unique_ptr<Project> csv_round_trip_import(const std::string& text, CsvImportSummary& summary) {
  // The mapping is worked out from the same text that is imported, so each generation is read by
  // its own header. The summary is filled in by the import and lets the caller check refused
  // cells, dropped rows and dropped links.
  std::istringstream input(text);
  return import_csv(input, "sp10", csv_round_trip_options(text), &summary);
}

// The cells of an export's columns of these captions, unquoted, by activity
// ID and caption.
std::map<std::string, std::map<std::string, std::string>> csv_round_trip_cells(
    const std::string& text, const std::vector<std::string>& wanted) {
  // Strips the outer quotes and then turns each doubled quote into one: the loop copies the first
  // quote and steps over the second. The cell "Dig, then ""pour""" becomes Dig, then "pour". The
  // size check keeps a lone quote from being cut to a negative length.
  const auto unquoted = [](std::string_view cell) {
    std::string plain;
    if (cell.size() >= 2 && cell.front() == '"') {
      cell = cell.substr(1, cell.size() - 2);
    }
    for (std::size_t i = 0; i < cell.size(); ++i) {
      plain.push_back(cell[i]);
      i += cell[i] == '"' ? 1 : 0;
    }
    return plain;
  };
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  std::vector<std::string_view> cells;
  split_csv_line(line, 0, cells);
  std::vector<std::string> captions;
  // The captions are copied into strings because the cells are views into the line, which the next
  // getline overwrites.
  for (const std::string_view cell : cells) {
    captions.push_back(unquoted(cell));
  }
  // If there is no Id caption this is the number of captions, and the checked access below throws
  // for a row with no cell there instead of reading past the end.
  const std::size_t id = static_cast<std::size_t>(std::find(captions.begin(), captions.end(), "Id") - captions.begin());
  std::map<std::string, std::map<std::string, std::string>> rows;
  // One physical line is one row here, so a quoted cell with a line break in it would be split
  // across two rows.
  while (std::getline(lines, line)) {
    split_csv_line(line, 0, cells);
    auto& row = rows[unquoted(cells.at(id))];
    // Stops at the shorter of row and header, so a short row simply lacks its last captions and a
    // long one has its surplus cells ignored.
    for (std::size_t column = 0; column < cells.size() && column < captions.size(); ++column) {
      if (std::find(wanted.begin(), wanted.end(), captions[column]) != wanted.end()) {
        row[captions[column]] = unquoted(cells[column]);
      }
    }
  }
  return rows;
}

// Per activity what CSV carries: the days of its dates, its durations, kind
// and constraint, and its links with their types and lags.
std::map<std::string, std::string> csv_round_trip_facts(const Storepoint& storepoint) {
  // Unset and infinite times have no calendar day to print, so they become a dash. The time of day
  // is dropped, so two times on the same day count as equal.
  const auto day = [](boost::posix_time::ptime time) {
    return time.is_special() ? std::string("-") : boost::gregorian::to_iso_extended_string(time.date());
  };
  std::map<std::string, std::string> facts;
  for (const auto& activity : storepoint.activities()) {
    const Constraint& constraint = activity->getConstraint();
    const auto date = constraint_date(constraint);
    facts[activity->getId() + " dates"] = day(activity->currentStart()) + " " + day(activity->currentNext()) + " " +
                                          day(activity->actualStart()) + " " + day(activity->actualNext());
    // Only the counts are written, not the units, so a change of unit with the same count would
    // not show.
    facts[activity->getId() + " durations"] = std::to_string(activity->getOriginalDuration().count) + " " +
                                              std::to_string(activity->getRemainingDuration().count);
    facts[activity->getId() + " kind"] = std::string(activity_type_name(activity->getType())) + " " +
                                         std::string(constraint_type_name(constraint_type(constraint))) + " " +
                                         (date ? day(*date) : "-");
  }
  for (const Relationship& relationship : storepoint.getRelationships()) {
    // Appends instead of assigning, so several links between the same two activities share one key
    // and none replaces another. Their order within the string matters for equality.
    facts[relationship.predecessor()->getId() + " -> " + relationship.successor()->getId()] +=
        std::string(relationship_type_code(relationship.type())) + std::to_string(relationship.lag().count) + " ";
  }
  return facts;
}

// Import, export, import again: the second import holds every date,
// duration, kind and relationship type of the first, in the cost-loaded
// sample; the first holds the sample's actual dates instead of today.
TEST(CsvRoundTrip, TheCostLoadedSampleComesBackUnchanged) {
  TVX_REQUIRE_TEST_DATA();
  // A day picked to stand out: a date that the import filled in with today would land on
  // 2030-01-01, which the loop below looks for.
  const testing::ScopedFixedClock clock(at(2030, 1, 1));
  std::ifstream file(*testing::test_data_folder() / "xer" / "sp10-cost-loaded.xer", std::ios::binary);
  const auto sample = import_xer(
      file, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; }, [](double, std::string_view) {});
  ASSERT_NE(sample, nullptr);
  Storepoint& original = *sample->storepoints().front();

  // The sample is compared with its first import only in part, as the import may adjust dates to
  // its own calendar. Once that is done a further trip should change nothing, so the first and
  // second imports are compared on their full set of facts.
  CsvImportSummary first_summary;
  const auto first = csv_round_trip_import(csv_round_trip_text(original), first_summary);
  Storepoint& once = *first->storepoints().front();
  CsvImportSummary second_summary;
  const auto second = csv_round_trip_import(csv_round_trip_text(once), second_summary);
  const Storepoint& twice = *second->storepoints().front();

  EXPECT_EQ(once.activityCount(), original.activityCount());
  EXPECT_EQ(first_summary.refusedCells, 0u);
  EXPECT_EQ(first_summary.droppedRows, 0u);
  // The actual dates and kinds the export showed read back as shown; none
  // lands on today. Left aside, as the model decides them: the sample's few
  // activities that finish before they start (kept with the start moved to
  // the finish), those started with no remaining work (finished), and starts
  // on a weekend (the import's "5 Day" calendar starts them on the Monday).
  const std::vector<std::string> compared = {"Actual Start", "Actual Finish", "Activity Type"};
  const auto shown = csv_round_trip_cells(csv_round_trip_text(original), compared);
  const auto shown_again = csv_round_trip_cells(csv_round_trip_text(once), compared);
  std::size_t started = 0;
  for (const auto& activity : original.activities()) {
    const Activity* read = once.getActivityById(activity->getId());
    ASSERT_NE(read, nullptr) << activity->getId();
    // This check and the one for today's date come before the exclusions, so they hold for the
    // set-aside activities as well.
    EXPECT_EQ(read->isStarted(), activity->isStarted()) << activity->getId();
    EXPECT_NE(read->currentStart().date(), boost::gregorian::date(2030, 1, 1)) << activity->getId();
    const bool reversed = activity->isFinished() && activity->actualNext() <= activity->actualStart();
    const bool done = !activity->isFinished() && activity->getRemainingDuration().count == 0;
    // Boost numbers the days from Sunday as 0 to Saturday as 6, so the remainder by 6 is zero for
    // just those two. The start is asked for first, which keeps the date of an unstarted activity
    // from being examined.
    const bool weekend = activity->isStarted() && activity->actualStart().date().day_of_week() % 6 == 0;
    if (reversed || done || weekend) {
      continue;
    }
    started += activity->isStarted() ? 1 : 0;
    for (const std::string& caption : compared) {
      EXPECT_EQ(shown_again.at(activity->getId()).at(caption), shown.at(activity->getId()).at(caption))
          << activity->getId() << " " << caption;
    }
  }
  // Counts started activities that were really compared. Without it, exclusions that grew too wide
  // could leave the loop passing with next to nothing checked.
  EXPECT_GT(started, 400u);

  const auto expected = csv_round_trip_facts(once);
  const auto found = csv_round_trip_facts(twice);
  std::size_t differences = 0;
  for (const auto& [key, value] : expected) {
    const auto other = found.find(key);
    const std::string again = other == found.end() ? "(none)" : other->second;
    // The counter goes up for a differing fact only, because the first condition short-circuits.
    // The first 20 are reported one by one; later ones are still counted for the total below.
    if (again != value && ++differences <= 20) {
      ADD_FAILURE() << key << ": " << value << " became " << again;
    }
  }
  EXPECT_EQ(differences, 0u);
  // The loop walks the keys of the first import, so a fact found only in the second shows up here,
  // as a difference in size.
  EXPECT_EQ(found.size(), expected.size());
  EXPECT_EQ(second_summary.droppedLinks, first_summary.droppedLinks);
}

} // namespace
} // namespace tvx
