// The project's revision covers every change of the document: each public
// mutator of the document's classes moves it, the const queries leave it.
// The mutators are read from the class headers themselves, so a mutator
// added without a row below fails MutatorTablesNameEveryPublicMutator.

#include "tvx/core/project/project.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

using testing::days;
using testing::march;
using testing::uuid_ending;

// ---- The public non-const member functions a header declares ----

std::string source_without_comments(const std::string& text) {
  // Comments can hold semicolons, braces and parentheses, which the splitter below would take for
  // the end of a member, so they go first. This pattern stops before the newline, which stays in
  // the text.
  static const std::regex line_comment(R"(//[^\n]*)");
  static const std::regex block_comment(R"(/\*[\s\S]*?\*/)");
  return std::regex_replace(std::regex_replace(text, block_comment, " "), line_comment, " ");
}

// The name of every public member function of the class that is not const,
// not static, not a constructor, destructor or deleted function, once per
// declaration (overloads repeat their name), in declaration order.
std::vector<std::string> public_mutators_declared(const std::string& header, const std::string& class_name) {
  // A header that cannot be opened is not reported here. The stream then yields no text, the class
  // search below finds nothing, and the failure reads "no class ... in ...", so a wrong path in a
  // table shows up as a missing class.
  std::ifstream file(testing::source_folder() / header);
  std::stringstream read;
  read << file.rdbuf();
  const std::string text = source_without_comments(read.str());
  std::smatch found;
  // `[^;{]*` lets a base clause such as `: public Layout` pass up to the opening brace but stops
  // at a semicolon, so a forward declaration `class Filter;` does not match. The `\b` after the
  // name keeps `Layout` from matching `LayoutSet`. The class name goes into the pattern unescaped,
  // so it has to be a plain identifier.
  if (!std::regex_search(text, found, std::regex("\\bclass\\s+" + class_name + "\\b[^;{]*\\{"))) {
    // ADD_FAILURE marks the running test as failed without leaving it. The empty list returned
    // next then also differs from the table's rows, so the caller reports the class a second time.
    ADD_FAILURE() << "no class " << class_name << " in " << header;
    return {};
  }
  // The class body split into member declarations at depth one: each ends
  // at a semicolon or where an inline body opens.
  std::vector<std::pair<std::string, std::string>> members; // access, declaration
  // Members of a class are private until a label says otherwise, so whatever stands before the
  // first label is left out of the result.
  std::string access = "private";
  // Text gathered since the last member ended. It is cleared at a semicolon, at an opening brace
  // and after an access label, so a label or a declaration starts with nothing but whitespace in
  // front of it.
  std::string member;
  // The scan starts just behind the brace that opens the class, hence depth one. The brace that
  // closes the class brings the depth to zero and ends the loop, so later classes in the same
  // header are not read.
  int depth = 1;
  // The match ends with the opening brace, so position plus length is the index of the first
  // character of the body.
  for (std::size_t i = static_cast<std::size_t>(found.position(0) + found.length(0)); i < text.size() && depth > 0;
       ++i) {
    const char c = text[i];
    if (c == '{') {
      // An opening brace at depth one ends the declaration in front of it, whether it opens an
      // inline body, a nested type or an initializer. With `int size() const { return n; }` the
      // member recorded is `int size() const`; the body lies at depth two, where no branch
      // collects characters. A brace inside a body changes the depth alone.
      if (depth == 1) {
        members.emplace_back(access, member);
        member.clear();
      }
      ++depth;
    } else if (c == '}') {
      --depth;
    } else if (depth == 1) {
      // The label has to be the whole of the collected text, not a part of it. For `public:` the
      // text is `public` with whitespace around it and matches; for `std::string` the text before
      // the first colon is `std`, so the colon is kept as part of the declaration.
      static const std::regex access_label(R"(\s*(public|private|protected)\s*)");
      std::smatch label;
      if (c == ';') {
        members.emplace_back(access, member);
        member.clear();
      } else if (c == ':' && std::regex_match(member, label, access_label)) {
        // The captured group holds the bare word without the whitespace around it, which the
        // comparison with "public" further down depends on. The label holds for the members that
        // follow until the next one.
        access = label[1];
        member.clear();
      } else {
        member += c;
      }
    }
  }
  std::vector<std::string> names;
  // Declarations that open with one of these words are not member functions to be called on an
  // object, or are static. The word has to come first: `enum` or `struct` later in a declaration,
  // say in a parameter, does not drop it.
  static const std::regex skipped(R"(^\s*(using|friend|static|enum|struct|class|typedef)\b)");
  // Applied to the text before the first parenthesis, where the function's name is the last word:
  // `Storepoint* createStorepoint` gives `createStorepoint`. The first alternative takes in the
  // symbol of an operator, so an assignment is reported as `operator=`, which is the name the
  // table rows use. The optional `~` keeps a destructor distinguishable from a constructor.
  static const std::regex name_at_end(R"((operator\s*\S+|~?\w+)\s*$)");
  for (const auto& [member_access, declaration] : members) {
    // A member without a parenthesis is a data member, or the empty remainder left by the
    // semicolon after a brace that already ended the member. Both are passed over.
    const std::size_t open = declaration.find('(');
    if (member_access != "public" || open == std::string::npos || std::regex_search(declaration, skipped)) {
      continue;
    }
    std::smatch name;
    const std::string head = declaration.substr(0, open);
    // A name equal to the class is a constructor, and with `~` in front the destructor. Assignment
    // operators get through this check and therefore need rows, unless they are deleted.
    if (!std::regex_search(head, name, name_at_end) || name[1] == class_name || name[1] == "~" + class_name) {
      continue;
    }
    std::size_t close = open;
    // Counts parentheses to find the one that closes the parameter list. For
    // `each(std::function<void(int)> f) const` the count goes 1, 2, 1, 0 and stops behind `f`, so
    // the rest is ` const`. Stopping at the first closing parenthesis would leave `> f) const`,
    // and the function would be taken for a mutator.
    for (int parentheses = 0; close < declaration.size(); ++close) {
      parentheses += declaration[close] == '(' ? 1 : declaration[close] == ')' ? -1 : 0;
      if (parentheses == 0) {
        break;
      }
    }
    // If the parentheses do not balance, the loop runs to the end and `close + 1` lies beyond the
    // text, where substr would throw. The minimum turns that into an empty rest.
    const std::string rest = declaration.substr(std::min(close + 1, declaration.size()));
    // `const` counts only directly after the parameter list, so one in the return type or in a
    // parameter, as in `const Layout* addLayout(...)`, does not make a function a query.
    if (std::regex_search(rest, std::regex(R"(^\s*const\b)")) || rest.find("= delete") != std::string::npos) {
      continue;
    }
    names.push_back(name[1]);
  }
  return names;
}

// ---- A small document with some of everything ----

struct RevisionModel {
  // Gives the rows something to act on: one link, one code with one assigned value, one
  // user-defined field, a Gantt and a network layout, a loose text, a loose image and a
  // non-working period. Rows that delete, replace or read the first entry rely on these, so
  // dropping a step here can turn a row into a call on nothing or on an empty list. Later steps
  // use pointers set by earlier ones, so the order matters.
  RevisionModel() {
    // The default filters and graphs fill the lists whose front() is taken at the end of this
    // constructor. The `operator=` rows of Filter and Graph assign from back() to front(), so they
    // need a different entry at the end of the list than at its start.
    project.addDefaultFilters();
    project.addDefaultGraphs();
    storepoint = project.createStorepoint("Planned", true);
    a = storepoint->createActivity(Activity("A100", storepoint));
    b = storepoint->createActivity(Activity("A110", storepoint));
    // The single link from a to b. Rows that delete relationships or successors name this pair,
    // while rows that add one between the same activities give it the type SS or FF, so that it
    // differs from this link.
    storepoint->createRelationship(Relationship(a, b), false);
    // The code comes first, then its value, then the assignment, as each step refers to the uuid
    // used in the one before. Activity b stays without an assignment, which lets the assigning
    // rows give it one that is new.
    storepoint->addActivityCode(ActivityCode("Phase", code));
    storepoint->addNewValue(code, ActivityCodeValue("Design", value));
    storepoint->assignCode(a->getUuid(), code, value);
    storepoint->addUserDefinedField(field);
    project.addDefaultLayoutIfNecessary();
    // The layouts are held by the project; this pointer and the others kept in the model do not
    // own what they point to.
    layout = project.layouts().front().get();
    // The first layout has to be a GanttLayout. dynamic_cast gives null for another kind, and
    // `gantt` is dereferenced a few lines below as well as in the GanttLayout and Timescaling
    // rows.
    gantt = dynamic_cast<GanttLayout*>(layout);
    // The static_cast relies on addLayout handing back the layout it was given, which is made as a
    // NetworkLayout in the same expression. It is added after `layout` was taken from the front of
    // the list, so `layout` and `gantt` stay on the Gantt layout.
    network = static_cast<NetworkLayout*>(
        project.addLayout(std::make_unique<NetworkLayout>(uuid_ending(50), "Network")));
    network->setStorepoint(storepoint);
    // Gives activity a a line, so the rows that remove or replace activity lines start from a
    // layout that holds one. The rows that add a line use b.
    network->setActivityLine(a->getUuid(), 1);
    // The Timescaling rows fetch their keys with `begin()->first` from the loose texts and loose
    // images, which needs at least one entry in both maps.
    gantt->timescaling().addLooseText(placed_text());
    gantt->timescaling().addLooseImage(LooseImage{});
    calendar = storepoint->getDefaultCalendar();
    // The row for removeNonWork takes `nonWork().back()`, so the calendar must hold at least one
    // period before the row runs.
    calendar->addNonWork(std::make_unique<Daily>(Date(2024, 3, 5), Date(2024, 3, 6), 1, 1));
    // Taken last, once the project is filled. A row that replaces or removes the filter or graph
    // may leave these pointers without a target; that is harmless as long as the row does not use
    // them afterwards, because the next row gets a new model.
    filter = project.filters().front().get();
    graph = project.graphs().front().get();
  }

  // Returns a copy for the caller to own, so it can be added to the same graph without two owners
  // for one element. The graph must have at least one element.
  std::unique_ptr<GraphElement> element() const { return graph->elements().front()->clone(); }
  // A loose text at a date (one with neither placement nor date is refused).
  static LooseText placed_text() {
    // Static, so that the Timescaling rows can call it by the type's name and the constructor can
    // use it as well. It builds a new text on every call.
    LooseText text;
    text.placement = 1;
    text.date = march(4);
    return text;
  }

  // Members are built in the order they are declared and destroyed in reverse. With the clock and
  // the log ahead of the project, both are in place before the project is created and last until
  // it has been destroyed. Moving them below it would break that.
  testing::ScopedFixedClock clock{march(4, 9)};
  testing::LogCapture log;
  Project project;
  // Non-owning pointers into the project, null until the constructor body sets them. They become
  // invalid when their target is removed, so a row that removes one should read what it needs from
  // it first.
  Storepoint* storepoint = nullptr;
  Activity* a = nullptr;
  Activity* b = nullptr;
  Layout* layout = nullptr;
  GanttLayout* gantt = nullptr;
  NetworkLayout* network = nullptr;
  Calendar* calendar = nullptr;
  Filter* filter = nullptr;
  Graph* graph = nullptr;
  // Default member initializers run before the constructor body, so these ids and the field are
  // ready when it uses them. Their endings are 1, 2 and 3; the rows that bring in ids of their own
  // use endings from 40 upward and so do not collide with them.
  boost::uuids::uuid code = uuid_ending(1);
  boost::uuids::uuid value = uuid_ending(2);
  UserDefinedField field{"Inspector", UserDefinedFieldType::Text, uuid_ending(3)};
};

// One row per declared mutator. `changes` is false for the few that change
// no document state (reserving room, listener plumbing, cache-filling
// questions); the reason says why.
struct MutatorRow {
  // Must be spelled exactly as public_mutators_declared extracts it, including `operator=`. An
  // overloaded function appears in as many rows as it has declarations. The view points at a
  // string literal, so it stays valid for the whole run.
  std::string_view name;
  // Receives a newly built model and may leave it in any state. If the call needs preparation that
  // itself moves the revision, the lambda takes its own reading after the preparation and checks
  // the call against that.
  std::function<void(RevisionModel&)> call;
  // True unless the row says otherwise, so a new row expects the revision to move. The expectation
  // holds even for a call that sets the value already there: the setResourceStatusing row passes
  // the current setting back and still has to be counted.
  bool changes = true;
  // Printed when a row marked as not changing moves the revision after all, so it should tell the
  // reader of that failure why no change was expected.
  std::string_view reason = {};
};

// One table stands for one class in one header. The reader sees just that class's own body, not
// its bases, so a function declared again in a derived class needs a row there too: setStorepoint
// is listed for Layout, GanttLayout and NetworkLayout.
struct MutatorTable {
  // Path relative to the source folder, to which public_mutators_declared appends it.
  std::string header;
  // Used to find the class in the header, in failure messages, and to recognize the zoom row in
  // the test of the revision besides zoom.
  std::string class_name;
  std::vector<MutatorRow> rows;
};

// These callbacks do nothing, as the rows need just an address of the right type to pass. The
// model's own address serves as the context argument when listeners are added and removed.
void ignore_code_library(void*) {}
void ignore_storepoint(void*, const boost::uuids::uuid&) {}

// Builds the tables anew on each call. The order of rows within a table has no effect, because the
// name check compares counts and the other tests give each row its own model. After adding or
// removing a public non-const function in one of these headers, change the matching table here.
std::vector<MutatorTable> mutator_tables() {
  using M = RevisionModel;
  // The lambdas below capture the period by value. They are returned inside the tables and run
  // after this function has ended, so a capture by reference would refer to a variable that no
  // longer exists.
  const DatePeriod period = make_date_period(march(4), march(6));
  // Covers the form of applyScheduleResults that takes the results as separate arguments. The
  // second row of that name passes them as an ActivityScheduleResults together with the driving
  // flags, so both declarations are exercised.
  const auto schedule = [period](Storepoint& storepoint, Activity& activity) {
    storepoint.applyScheduleResults(activity, period, period, period, period, days(0), days(0), days(0), 1, {},
                                    period, days(2), days(0));
  };
  return {
      {"tvx/core/include/tvx/core/project/project.hpp",
       "Project",
       {
           {"setTitle", [](M& m) { m.project.setTitle("Tower"); }},
           {"setDescription", [](M& m) { m.project.setDescription("Offices"); }},
           {"setProperties",
            [](M& m) { m.project.setProperties(ProjectProperties{"Builders", "", "", "", "", "", "", {}}); }},
           {"setBaseUnit", [](M& m) { m.project.setBaseUnit(BaseUnit::Hours); }},
           {"setCostToDateCalculation",
            [](M& m) { m.project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete); }},
           {"setResourceStatusing", [](M& m) { m.project.setResourceStatusing(m.project.resourceStatusing()); }},
           {"setRemainingDurationLink",
            [](M& m) { m.project.setRemainingDurationLink(m.project.remainingDurationLink()); }},
           {"setAutoScheduling", [](M& m) { m.project.setAutoScheduling(true); }},
           {"sdefExportSettings", [](M& m) { m.project.sdefExportSettings(); }},
           {"setSdefExportSettings", [](M& m) { m.project.setSdefExportSettings(SdefExportSettings{}); }},
           {"checkerParameters", [](M& m) { m.project.checkerParameters(); }},
           {"setCheckerParameters", [](M& m) { m.project.setCheckerParameters(CPMCheckerParameters{}); }},
           {"setCheckerResults", [](M& m) { m.project.setCheckerResults(CPMCheckerResults{}); }},
           {"setSaveCompressed", [](M& m) { m.project.setSaveCompressed(true); }},
           {"setFileFormatVersion", [](M& m) { m.project.setFileFormatVersion(FileFormatVersion{4, 1}); }},
           {"setSavingApplicationVersion",
            [](M& m) { m.project.setSavingApplicationVersion(ApplicationVersion{1, 2, 3, 4}); }},
           {"setCompletelyLoaded", [](M& m) { m.project.setCompletelyLoaded(true); }},
           {"addStorepoint",
            [](M& m) {
              // The project is named twice on purpose: the new storepoint is given its address,
              // and ownership passes through addStorepoint.
              m.project.addStorepoint(std::make_unique<Storepoint>("Update", BaseUnit::Days, &m.project));
            }},
           {"createStorepoint", [](M& m) { m.project.createStorepoint("Update", false); }},
           {"duplicateStorepoint",
            [](M& m) { m.project.duplicateStorepoint("Copy", m.storepoint->getUuid()); }},
           {"removeStorepoint",
            [](M& m) {
              // The copy is added before the reading below is taken, because adding it moves the
              // revision by itself. The test's own comparison would be satisfied by that alone;
              // the check inside the row is what shows that the removal counts.
              m.project.duplicateStorepoint("Copy", m.storepoint->getUuid());
              const std::uint64_t before = m.project.revisionHash();
              m.project.removeStorepoint(m.storepoint->getUuid());
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"removeStorepoint", [](M& m) {
              // The second form of removeStorepoint takes a pointer instead of a uuid. The copy is
              // the one removed here, and its pointer must not be used after the call.
              const Storepoint* copy = m.project.duplicateStorepoint("Copy", m.storepoint->getUuid());
              const std::uint64_t before = m.project.revisionHash();
              m.project.removeStorepoint(copy);
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"releaseStorepoint", [](M& m) { m.project.releaseStorepoint(m.storepoint->getUuid()); }},
           {"replaceStorepoint",
            [](M& m) {
              // Both arguments are evaluated before replaceStorepoint starts, so the uuid is read
              // and the duplicate is made while the old storepoint is still held. The row does not
              // touch `m.storepoint` again.
              m.project.replaceStorepoint(m.storepoint->getUuid(), m.storepoint->duplicate("Replacement"));
            }},
           {"setUpdateStorepoint", [](M& m) { m.project.setUpdateStorepoint(m.storepoint->getUuid()); }},
           {"beginUpdate", [](M& m) { m.project.beginUpdate("Update", m.storepoint->getUuid()); }},
           {"endUpdate", [](M& m) { m.project.endUpdate(); }},
           {"cancelUpdate", [](M& m) { m.project.cancelUpdate(); }},
           {"addFilter", [](M& m) { m.project.addFilter(std::make_unique<Filter>("Mine")); }},
           {"replaceFilters",
            [](M& m) {
              // Copies the filter out before the call, so the list passed in does not refer to
              // entries of the list being replaced.
              const std::vector<Filter> kept{*m.filter};
              m.project.replaceFilters(kept);
            }},
           {"addDefaultFilters", [](M& m) { m.project.addDefaultFilters(); }},
           {"addLayout", [](M& m) { m.project.addLayout(m.layout->clone("Second")); }},
           {"addDefaultLayoutIfNecessary", [](M& m) { m.project.addDefaultLayoutIfNecessary(); }},
           {"removeLayout",
            [](M& m) {
              // Adding the second layout moves the revision, so the reading is taken after it and
              // the removal is checked separately.
              const Layout* second = m.project.addLayout(m.layout->clone("Second"));
              const std::uint64_t before = m.project.revisionHash();
              m.project.removeLayout(second->getUuid());
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"clearLayouts", [](M& m) { m.project.clearLayouts(); }},
           {"activeLayoutSet", [](M& m) { m.project.activeLayoutSet().name = "Renamed"; }},
           {"setLayoutSet",
            [](M& m) {
              // Edits a copy and hands it back through setLayoutSet. The activeLayoutSet row above
              // takes the other way and changes the name through the reference it gets.
              LayoutSet set = m.project.layoutSets().front();
              set.name = "Renamed";
              m.project.setLayoutSet(set);
            }},
           {"replaceLayoutSets", [](M& m) { m.project.replaceLayoutSets(m.project.layoutSets()); }},
           {"addGraph", [](M& m) { m.project.addGraph(std::make_unique<Graph>("Mine")); }},
           {"replaceGraph", [](M& m) { m.project.replaceGraph(std::make_unique<Graph>(*m.graph)); }},
           {"removeGraph", [](M& m) { m.project.removeGraph(m.graph->getUuid()); }},
           {"addDefaultGraphs", [](M& m) { m.project.addDefaultGraphs(); }},
           {"refreshLayoutFonts", [](M& m) { m.project.refreshLayoutFonts([](const Font& font) { Font grown = font; grown.setPoints(font.points() + 1); return grown; }); }},
           {"countChange", [](M& m) { m.project.countChange(); }},
           // The forms that hand out parts for editing: the parts count
           // their own edits.
           {"getStorepoint", [](M& m) { m.project.getStorepoint(m.storepoint->getUuid()); }, false,
            "hands out for editing"},
           {"currentStorepoint", [](M& m) { m.project.currentStorepoint(); }, false, "hands out for editing"},
           {"firstStorepoint", [](M& m) { m.project.firstStorepoint(); }, false, "hands out for editing"},
           {"getFilter", [](M& m) { m.project.getFilter(m.filter->getUuid()); }, false, "hands out for editing"},
           {"getFilterByName", [](M& m) { m.project.getFilterByName("All"); }, false, "hands out for editing"},
           {"findLayout", [](M& m) { m.project.findLayout(m.layout->getUuid()); }, false, "hands out for editing"},
           {"findLayoutByName", [](M& m) { m.project.findLayoutByName("Gantt"); }, false, "hands out for editing"},
           {"getLayout", [](M& m) { m.project.getLayout("Gantt"); }, false, "hands out for editing"},
           {"getLayout", [](M& m) { m.project.getLayout(m.layout->getUuid()); }, false, "hands out for editing"},
           {"findGraph", [](M& m) { m.project.findGraph(m.graph->getUuid()); }, false, "hands out for editing"},
           {"graphByName", [](M& m) { m.project.graphByName(m.graph->getName()); }, false, "hands out for editing"},
       }},
      {"tvx/core/include/tvx/core/storepoint/storepoint.hpp",
       "Storepoint",
       {
           {"setName", [](M& m) { m.storepoint->setName("Renamed"); }},
           {"setUuid", [](M& m) { m.storepoint->setUuid(uuid_ending(40)); }},
           {"setParentUuid", [](M& m) { m.storepoint->setParentUuid(uuid_ending(41)); }},
           {"setProject", [](M& m) { m.storepoint->setProject(&m.project); }},
           {"setCreationTime", [](M& m) { m.storepoint->setCreationTime(march(1)); }},
           {"setDataDate", [](M& m) { m.storepoint->setDataDate(march(5)); }},
           {"setStartDate", [](M& m) { m.storepoint->setStartDate(march(5)); }},
           {"setFinishDate", [](M& m) { m.storepoint->setFinishDate(march(20)); }},
           {"options", [](M& m) { m.storepoint->options().statusOn = StatusOn::Current; }},
           {"setOptions", [](M& m) { m.storepoint->setOptions(SchedulingOptions{}); }},
           {"setIdIncrement", [](M& m) { m.storepoint->setIdIncrement(5); }},
           {"setBaseUnit", [](M& m) { m.storepoint->setBaseUnit(BaseUnit::Hours); }},
           {"createActivity", [](M& m) { m.storepoint->createActivity(Activity("A200", m.storepoint)); }},
           {"createActivity",
            [](M& m) {
              // A const lvalue cannot bind to an rvalue reference, so this call cannot land on the
              // same overload as the temporary in the row above if that one takes `Activity&&`.
              // Writing the activity inline would lose the distinction.
              const Activity kept("A201", m.storepoint);
              m.storepoint->createActivity(kept);
            }},
           {"createActivity",
            [](M& m) {
              // makeActivity on its own is expected to leave the revision alone, as the row after
              // this one states. Here the result is handed to createActivity, and that is the step
              // that has to count.
              m.storepoint->createActivity(m.storepoint->makeActivity("A202", uuid_ending(42), march(1)));
            }},
           {"makeActivity", [](M& m) { m.storepoint->makeActivity("A203", uuid_ending(43), march(1)); }, false,
            "makes an activity the storepoint does not hold yet"},
           {"reserveActivities", [](M& m) { m.storepoint->reserveActivities(100); }, false,
            "makes room only"},
           {"deleteActivity", [](M& m) { m.storepoint->deleteActivity("A100"); }},
           {"deleteActivity", [](M& m) { m.storepoint->deleteActivity(*m.b); }},
           {"insertActivitiesAt",
            [](M& m) {
              // Filled with push_back and then moved into the call. The elements of a braced
              // initializer list are const, so listing the entry there would copy the activity.
              std::vector<Storepoint::PlacedActivity> entries;
              entries.push_back({0, Activity("A300", m.storepoint)});
              m.storepoint->insertActivitiesAt(std::move(entries));
            }},
           {"deleteActivities",
            [](M& m) {
              // Activity a is the start of the model's link to b, so this deletes an activity that
              // still has a relationship.
              const std::vector<const Activity*> doomed{m.a};
              m.storepoint->deleteActivities(doomed);
            }},
           {"setActivity",
            [](M& m) {
              // The copy keeps the uuid of a, and `ByUuid` selects the held activity by it. The
              // changed description makes the data differ from what the storepoint holds.
              Activity data = *m.a;
              data.setDescription("Foundations");
              m.storepoint->setActivity(data, Storepoint::ByUuid);
            }},
           {"rebuildDateIndexes", [](M& m) { m.storepoint->rebuildDateIndexes(); }},
           {"applyScheduleResults", [schedule](M& m) { schedule(*m.storepoint, *m.a); }},
           {"applyScheduleResults",
            [period](M& m) {
              // One flag for the one successor that a has in this model, with the 1 in the call to
              // match. The array lives on the stack, which is enough for the duration of the call.
              const std::uint8_t driving[] = {1};
              m.storepoint->applyScheduleResults(
                  *m.a, ActivityScheduleResults{period, period, period, period, days(0), days(0), days(0), 1, period,
                                                days(2), days(0)},
                  driving, 1);
            }},
           {"applySchedule",
            [period](M& m) {
              m.storepoint->applySchedule(*m.a, period, period, period, period, days(0), days(0), days(0), 1, {},
                                          period, days(2), days(0));
            }},
           {"clearActivities", [](M& m) { m.storepoint->clearActivities(); }},
           {"clear", [](M& m) { m.storepoint->clear(); }},
           {"addCalendar", [](M& m) { m.storepoint->addCalendar(std::make_unique<Calendar>("Extra")); }},
           {"removeCalendar", [](M& m) { m.storepoint->removeCalendar(m.calendar); }},
           {"setDefaultCalendar",
            [](M& m) { m.storepoint->setDefaultCalendar(m.storepoint->calendars().back().get()); }},
           {"clearCalendars", [](M& m) { m.storepoint->clearCalendars(); }},
           {"addActivityCode", [](M& m) { m.storepoint->addActivityCode(ActivityCode("Area", uuid_ending(50))); }},
           {"updateActivityCode",
            [](M& m) { m.storepoint->updateActivityCode(*m.storepoint->findActivityCode(m.code)); }},
           {"replaceActivityCodes", [](M& m) { m.storepoint->replaceActivityCodes({}); }},
           {"reorderActivityCodes",
            [](M& m) {
              // The list holds the one code that the constructor adds, so its order stays as it
              // was. The row still expects the call to be counted.
              const std::vector<boost::uuids::uuid> order{m.code};
              m.storepoint->reorderActivityCodes(order);
            }},
           {"removeActivityCode", [](M& m) { m.storepoint->removeActivityCode(m.code); }},
           {"clearActivityCodes", [](M& m) { m.storepoint->clearActivityCodes(); }},
           {"addNewValue",
            [](M& m) { m.storepoint->addNewValue(m.code, ActivityCodeValue("Build", uuid_ending(51))); }},
           {"removeCodeValue", [](M& m) { m.storepoint->removeCodeValue(m.code, m.value); }},
           {"codeByNameOrNew", [](M& m) { m.storepoint->codeByNameOrNew("Area"); }},
           {"valueByNameOrNew", [](M& m) { m.storepoint->valueByNameOrNew(m.code, "Build"); }},
           {"codeValueByNamesOrNew", [](M& m) { m.storepoint->codeValueByNamesOrNew("Area", "North"); }},
           {"codeAtOrByNameOrNew", [](M& m) { m.storepoint->codeAtOrByNameOrNew(0, "Area"); }},
           {"codeValueAtOrByNamesOrNew",
            [](M& m) { m.storepoint->codeValueAtOrByNamesOrNew(0, 0, "Area", "North"); }},
           {"codeLibrarySignal", [](M& m) { m.storepoint->codeLibrarySignal(); }, false, "listener plumbing"},
           {"addCodeLibraryListener",
            [](M& m) { m.storepoint->addCodeLibraryListener(&m, &ignore_code_library); }, false,
            "listener plumbing"},
           {"removeCodeLibraryListener",
            [](M& m) { m.storepoint->removeCodeLibraryListener(&m, &ignore_code_library); }, false,
            "listener plumbing"},
           {"assignCode", [](M& m) { m.storepoint->assignCode(m.b->getUuid(), m.code, m.value); }},
           {"assignCodes",
            [](M& m) { m.storepoint->assignCodes(m.b->getUuid(), CodeAssignmentMap{{m.code, m.value}}); }},
           {"setCodeAssignments", [](M& m) { m.storepoint->setCodeAssignments({}); }},
           {"addCodeAssignments",
            [](M& m) {
              // Uses b, which the constructor leaves without codes, so the assignment is a new one
              // and not a repeat of the one on a.
              const std::vector<CodeAssignment> assignments{CodeAssignment{m.b->getUuid(), m.code, m.value}};
              m.storepoint->addCodeAssignments(assignments);
            }},
           {"addCodeAssignmentGroups",
            [](M& m) {
              // The assignments are given in two parts: `groups` lists sets of code and value
              // pairs, and `taking` names an activity with the index of the group it takes. Here
              // index 0 selects `pairs`, so b gets the model's code and value. The spans do not
              // own the pairs, so `pairs` has to outlive the call.
              const std::vector<CodeValuePair> pairs{{m.code, m.value}};
              const std::vector<std::span<const CodeValuePair>> groups{pairs};
              const std::vector<GroupCodeAssignment> taking{GroupCodeAssignment{m.b->getUuid(), 0}};
              m.storepoint->addCodeAssignmentGroups(groups, taking);
            }},
           {"unassignCode", [](M& m) { m.storepoint->unassignCode(m.a->getUuid(), m.code); }},
           {"clearCodeAssignments", [](M& m) { m.storepoint->clearCodeAssignments(m.a->getUuid()); }},
           {"addUserDefinedField",
            [](M& m) {
              // The new uuid sets this field apart from the model's "Inspector" field, so this
              // adds a second field and does not repeat the first.
              m.storepoint->addUserDefinedField(UserDefinedField("Other", UserDefinedFieldType::Text, uuid_ending(60)));
            }},
           {"removeUserDefinedField", [](M& m) { m.storepoint->removeUserDefinedField(m.field); }},
           {"addCodeUserDefinedField",
            [](M& m) {
              m.storepoint->addCodeUserDefinedField(UserDefinedField("Other", UserDefinedFieldType::Text, uuid_ending(61)));
            }},
           {"removeCodeUserDefinedField", [](M& m) { m.storepoint->removeCodeUserDefinedField(m.field); }},
           {"addCodeValueUserDefinedField",
            [](M& m) {
              m.storepoint->addCodeValueUserDefinedField(
                  UserDefinedField("Other", UserDefinedFieldType::Text, uuid_ending(62)));
            }},
           {"removeCodeValueUserDefinedField", [](M& m) { m.storepoint->removeCodeValueUserDefinedField(m.field); }},
           {"replaceUserDefinedFields", [](M& m) { m.storepoint->replaceUserDefinedFields({}); }},
           {"replaceCodeUserDefinedFields", [](M& m) { m.storepoint->replaceCodeUserDefinedFields({}); }},
           {"replaceCodeValueUserDefinedFields", [](M& m) { m.storepoint->replaceCodeValueUserDefinedFields({}); }},
           {"setUserDefinedFields", [](M& m) { m.storepoint->setUserDefinedFields({}); }},
           {"updateOnSchedule", [](M& m) { m.storepoint->updateOnSchedule(march(6)); }},
           {"resources", [](M& m) { m.storepoint->resources().clear(); }},
           {"costAccounts", [](M& m) { m.storepoint->costAccounts(); }},
           {"wbsOutline", [](M& m) { m.storepoint->wbsOutline().add(uuid_ending(70), WbsOutline::no_parent); }},
           {"setCostAccounts", [](M& m) { m.storepoint->setCostAccounts(CostAccount("Root")); }},
           {"checker", [](M& m) { m.storepoint->checker(); }},
           {"createRelationship",
            [](M& m) {
              // Same two activities as the existing link, but with type SS. The type is what makes
              // it another relationship and not a repeat.
              m.storepoint->createRelationship(Relationship(m.a, m.b, testing::SS, days(0), false), false);
            }},
           {"createRelationshipFromHeld",
            [](M& m) {
              m.storepoint->createRelationshipFromHeld(Relationship(m.a, m.b, testing::SS, days(0), false));
            }},
           {"changeRelationshipType",
            [](M& m) {
              m.storepoint->createRelationship(Relationship(m.a, m.b, testing::SS, days(0), false), false);
              m.storepoint->changeRelationshipType(Relationship(m.a, m.b, testing::SS, days(0), false), testing::FF);
            }},
           {"createRelationships",
            [](M& m) {
              // Type FF keeps this link distinct from the one the constructor made between the
              // same activities.
              const std::vector<Relationship> links{Relationship(m.a, m.b, testing::FF, days(0), false)};
              m.storepoint->createRelationships(links);
            }},
           {"insertRelationshipsAt",
            [](M& m) {
              const std::vector<Storepoint::PlacedRelationship> links{
                  {0, Relationship(m.a, m.b, testing::FF, days(0), false)}};
              m.storepoint->insertRelationshipsAt(links);
            }},
           {"deleteRelationship", [](M& m) { m.storepoint->deleteRelationship(Relationship(m.a, m.b)); }},
           {"deleteRelationships",
            [](M& m) {
              // Built with the same two arguments as the relationship in the constructor, so it
              // names the link that the storepoint really holds.
              const std::vector<Relationship> links{Relationship(m.a, m.b)};
              m.storepoint->deleteRelationships(links);
            }},
           {"deleteActivityRelationships", [](M& m) { m.storepoint->deleteActivityRelationships(m.a->getUuid()); }},
           {"deleteRelationshipsTo", [](M& m) { m.storepoint->deleteRelationshipsTo(*m.b); }},
           {"deletePredecessorRelationships",
            [](M& m) { m.storepoint->deletePredecessorRelationships(m.b->getUuid()); }},
           {"deleteSuccessorRelationships",
            [](M& m) { m.storepoint->deleteSuccessorRelationships(m.a->getUuid()); }},
           {"markRetainedLogic", [](M& m) { m.storepoint->markRetainedLogic(march(5)); }},
           {"markRetainedLogic", [](M& m) { m.storepoint->markRetainedLogic(march(5), {}); }},
           {"clearRetainedLogic", [](M& m) { m.storepoint->clearRetainedLogic(); }},
           {"remarkRetainedLogic", [](M& m) { m.storepoint->remarkRetainedLogic(march(5), {}); }},
           {"countRevision", [](M& m) { m.storepoint->countRevision(); }},
           {"setOwnRevision", [](M& m) { m.storepoint->setOwnRevision(7); }},
           {"countChange", [](M& m) { m.storepoint->countChange(); }},
           {"countChanges", [](M& m) { m.storepoint->countChanges(2); }},
           // The forms that hand out activities for editing: an activity
           // counts its own edits.
           {"getActivity", [](M& m) { m.storepoint->getActivity(m.a->getUuid()); }, false, "hands out for editing"},
           {"findActivity", [](M& m) { m.storepoint->findActivity(m.a->getUuid()); }, false,
            "hands out for editing"},
           {"getActivityById", [](M& m) { m.storepoint->getActivityById("A100"); }, false, "hands out for editing"},
           {"findActivityById", [](M& m) { m.storepoint->findActivityById("A100"); }, false,
            "hands out for editing"},
           {"getActivities",
            [](M& m) {
              // The activities come back through this vector as non-const pointers. Collecting
              // them must not count; an edit made through one of them does, as the Activity rows
              // check.
              std::vector<Activity*> all;
              m.storepoint->getActivities(all);
            },
            false, "hands out for editing"},
           {"getMatchingCodedActivities", [](M& m) { m.storepoint->getMatchingCodedActivities(m.code, m.value); },
            false, "hands out for editing"},
           {"getMatchingCodedActivities",
            [](M& m) { m.storepoint->getMatchingCodedActivities(CodeAssignmentMap{{m.code, m.value}}); }, false,
            "hands out for editing"},
           {"allPredecessors", [](M& m) { m.storepoint->allPredecessors(m.b->getUuid()); }, false,
            "hands out for editing"},
           {"allSuccessors", [](M& m) { m.storepoint->allSuccessors(m.a->getUuid()); }, false,
            "hands out for editing"},
           {"findLoop", [](M& m) { m.storepoint->findLoop(); }, false, "hands out for editing"},
           {"getDefaultCalendar", [](M& m) { m.storepoint->getDefaultCalendar(); }, false,
            "hands out for editing: a held calendar counts its own edits"},
           {"getCalendar", [](M& m) { m.storepoint->getCalendar(m.calendar->name()); }, false,
            "hands out for editing: a held calendar counts its own edits"},
       }},
      {"tvx/core/include/tvx/core/activity/activity.hpp",
       "Activity",
       {
           {"operator=", [](M& m) { *m.a = *m.b; }, false, "the storepoint operation that assigns counts it"},
           {"operator=", [](M& m) { *m.a = Activity(*m.b); }, false,
            "the storepoint operation that assigns counts it"},
           {"setUuid", [](M& m) { m.a->setUuid(uuid_ending(70)); }},
           {"setStorepoint", [](M& m) { m.a->setStorepoint(m.storepoint); }},
           {"setDescription", [](M& m) { m.a->setDescription("Foundations"); }},
           {"setNotes", [](M& m) { m.a->setNotes("Check"); }},
           {"setCreationTime", [](M& m) { m.a->setCreationTime(march(2)); }},
           {"setId", [](M& m) { m.a->setId("A105"); }},
           {"takeId",
            [](M& m) {
              std::string id = "A106";
              m.a->takeId(id);
            }},
           {"setType", [](M& m) { m.a->setType(ActivityType::StartMilestone); }},
           {"setCalendar", [](M& m) { m.a->setCalendar(m.calendar); }},
           {"setCurrentStartDate", [](M& m) { m.a->setCurrentStartDate(march(5)); }},
           {"setCurrentNextDate", [](M& m) { m.a->setCurrentNextDate(march(8)); }},
           {"setCurrentDates", [period](M& m) { m.a->setCurrentDates(period); }},
           {"setActualStart", [](M& m) { m.a->setActualStart(march(5)); }},
           {"setActualNextDate", [](M& m) { m.a->setActualNextDate(march(8)); }},
           {"setActualDates", [period](M& m) { m.a->setActualDates(period); }},
           {"setEarlyStart", [](M& m) { m.a->setEarlyStart(march(5)); }},
           {"setEarlyNext", [](M& m) { m.a->setEarlyNext(march(8)); }},
           {"setEarlyDates", [period](M& m) { m.a->setEarlyDates(period); }},
           {"setLateStart", [](M& m) { m.a->setLateStart(march(5)); }},
           {"setLateNext", [](M& m) { m.a->setLateNext(march(8)); }},
           {"setLateDates", [period](M& m) { m.a->setLateDates(period); }},
           {"setEarlyPathStart", [](M& m) { m.a->setEarlyPathStart(march(5)); }},
           {"setEarlyPathNext", [](M& m) { m.a->setEarlyPathNext(march(8)); }},
           {"setEarlyPathDates", [period](M& m) { m.a->setEarlyPathDates(period); }},
           {"setLatePathStart", [](M& m) { m.a->setLatePathStart(march(5)); }},
           {"setLatePathNext", [](M& m) { m.a->setLatePathNext(march(8)); }},
           {"setLatePathDates", [period](M& m) { m.a->setLatePathDates(period); }},
           {"setActualNext", [](M& m) { m.a->setActualNext(march(8)); }},
           {"clearActualStart", [](M& m) { m.a->clearActualStart(); }},
           {"clearActualFinish", [](M& m) { m.a->clearActualFinish(); }},
           {"clearScheduleDates", [](M& m) { m.a->clearScheduleDates(); }},
           {"setCurrentFinishDate", [](M& m) { m.a->setCurrentFinishDate(march(8)); }},
           {"setActualFinishDate", [](M& m) { m.a->setActualFinishDate(march(8)); }},
           {"setEarlyFinish", [](M& m) { m.a->setEarlyFinish(march(8)); }},
           {"setLateFinish", [](M& m) { m.a->setLateFinish(march(8)); }},
           {"setActualFinish", [](M& m) { m.a->setActualFinish(march(8)); }},
           {"setPathFloat", [](M& m) { m.a->setPathFloat(days(3)); }},
           {"setPathFloatInvalid", [](M& m) { m.a->setPathFloatInvalid(true); }},
           {"setOriginalDurationValue", [](M& m) { m.a->setOriginalDurationValue(days(4)); }},
           {"setAtCompletionDuration", [](M& m) { m.a->setAtCompletionDuration(days(4)); }},
           {"setActualDuration", [](M& m) { m.a->setActualDuration(days(1)); }},
           {"setFreeFloat", [](M& m) { m.a->setFreeFloat(days(1)); }},
           {"setTotalFloat", [](M& m) { m.a->setTotalFloat(days(1)); }},
           {"setRemainingDuration", [](M& m) { m.a->setRemainingDuration(days(1)); }},
           {"setPhysicalPercentComplete", [](M& m) { m.a->setPhysicalPercentComplete(percent_t{0.5}); }},
           {"setAtCompletionPercentComplete", [](M& m) { m.a->setAtCompletionPercentComplete(percent_t{0.5}); }},
           {"setOriginalDurationPercentComplete",
            [](M& m) { m.a->setOriginalDurationPercentComplete(percent_t{0.5}); }},
           {"setBudgetedCost", [](M& m) { m.a->setBudgetedCost(currency_t{900'000}); }},
           {"setCostToDate", [](M& m) { m.a->setCostToDate(currency_t{200'000}, true); }},
           {"setCostAccount", [](M& m) { m.a->setCostAccount(uuid_ending(71)); }},
           {"setConstraint", [](M& m) { m.a->setConstraint(constraints::StartNoEarlier{march(5)}); }},
           {"clearConstraint", [](M& m) { m.a->clearConstraint(); }},
           {"setUserDefinedValue", [](M& m) { m.a->setUserDefinedValue(m.field.uuid(), std::string("Kim")); }},
           {"eraseUserDefinedValue", [](M& m) { m.a->eraseUserDefinedValue(m.field.uuid()); }},
           {"setTopologicalIndex", [](M& m) { m.a->setTopologicalIndex(4); }},
           {"updateDerivedDurations", [](M& m) { m.a->updateDerivedDurations(*m.storepoint); }},
           {"updateDurationsFromDates", [](M& m) { m.a->updateDurationsFromDates(*m.storepoint); }},
           {"addSuccessor", [](M& m) { m.a->addSuccessor(Successor{m.b, testing::FF}, 0); }},
           {"removeSuccessorsTo", [](M& m) { m.a->removeSuccessorsTo(m.b); }},
           {"removeSuccessor", [](M& m) { m.a->removeSuccessor(m.b, testing::FS); }},
           {"clearSuccessors", [](M& m) { m.a->clearSuccessors(); }},
           {"setSuccessorDriving", [](M& m) { m.a->setSuccessorDriving(0, true); }},
           {"clearSuccessorDriving", [](M& m) { m.a->clearSuccessorDriving(); }},
           {"storeSuccessorDriving",
            [](M& m) {
              // Again one flag for a's single successor, this time given to the activity directly
              // and not through the storepoint.
              const std::uint8_t driving[] = {1};
              m.a->storeSuccessorDriving(driving, 1);
            }},
           {"storeScheduleResults",
            [](M& m) {
              const DatePeriod period = make_date_period(march(4), march(6));
              m.a->storeScheduleResults(
                  ActivityScheduleResults{period, period, period, period, days(0), days(0), days(0), 1, period,
                                          days(2), days(0)});
            }},
       }},
      {"tvx/core/include/tvx/core/calendar/calendar.hpp",
       "Calendar",
       {
           {"operator=", [](M& m) {
              // Named so that the row assigns from an lvalue. Activity, Filter and Graph have two
              // `operator=` rows and this table has one, so the calendar header has to declare
              // exactly one public assignment that is not deleted.
              const Calendar other("Other");
              *m.calendar = other;
            }},
           {"addNonWork",
            [](M& m) { m.calendar->addNonWork(std::make_unique<Daily>(Date(2024, 3, 12), Date(2024, 3, 13), 1, 1)); }},
           {"removeNonWork", [](M& m) { m.calendar->removeNonWork(m.calendar->nonWork().back().get()); }},
           {"removeNonWorkIn", [](M& m) { m.calendar->removeNonWorkIn(march(5), march(6)); }},
           {"resetCaches", [](M& m) { m.calendar->resetCaches(); }, false, "drops caches only"},
           {"linkChangeCount", [](M& m) { m.calendar->linkChangeCount(nullptr); }, false,
            "the storepoint's own bookkeeping"},
       }},
      {"tvx/core/include/tvx/core/filter/filter.hpp",
       "Filter",
       {
           {"operator=", [](M& m) { *m.filter = *m.project.filters().back(); }},
           {"operator=", [](M& m) { *m.filter = Filter("Moved"); }},
           {"setName", [](M& m) { m.filter->setName("Renamed"); }},
           {"setCriteria", [](M& m) { m.filter->setCriteria(nullptr); }},
           {"linkChangeCount", [](M& m) { m.filter->linkChangeCount(nullptr); }, false,
            "the project's own bookkeeping"},
       }},
      {"tvx/core/include/tvx/core/layout/graph.hpp",
       "Graph",
       {
           {"operator=", [](M& m) { *m.graph = *m.project.graphs().back(); }},
           {"operator=", [](M& m) { *m.graph = Graph("Moved"); }},
           {"setName", [](M& m) { m.graph->setName("Renamed"); }},
           {"setCurvesShown", [](M& m) { m.graph->setCurvesShown(Graph::CurvesShown::Combined); }},
           {"setCombinedCurveColor", [](M& m) { m.graph->setCombinedCurveColor(Color{0.1f, 0.2f, 0.3f, 1.0f}); }},
           {"setHistogramsStyle", [](M& m) { m.graph->setHistogramsStyle(Graph::HistogramsStyle::Stacked); }},
           {"setCurvesBaseUnit", [](M& m) { m.graph->setCurvesBaseUnit(BaseUnit::Weeks); }},
           {"setHistogramsBaseUnit", [](M& m) { m.graph->setHistogramsBaseUnit(BaseUnit::Weeks); }},
           {"setShowSightlines", [](M& m) { m.graph->setShowSightlines(true); }},
           {"setShowNonWorkingDays", [](M& m) { m.graph->setShowNonWorkingDays(true); }},
           {"addElement", [](M& m) { m.graph->addElement(m.element()); }},
           {"replaceElement",
            [](M& m) { m.graph->replaceElement(m.graph->elements().front().get(), m.element()); }},
           {"insertElements",
            [](M& m) {
              // The elements are unique_ptr objects, which cannot be copied out of a braced list,
              // so the vector is filled with push_back and moved into the call. The first argument
              // is an element the graph already holds; the one inserted is a clone of it.
              std::vector<std::unique_ptr<GraphElement>> elements;
              elements.push_back(m.element());
              m.graph->insertElements(m.graph->elements().front().get(), std::move(elements));
            }},
           {"removeElement", [](M& m) { m.graph->removeElement(m.graph->elements().front().get()); }},
           {"moveElementUp", [](M& m) { m.graph->moveElementUp(m.graph->elements().back().get()); }},
           {"moveElementDown", [](M& m) { m.graph->moveElementDown(m.graph->elements().front().get()); }},
           {"linkChangeCount", [](M& m) { m.graph->linkChangeCount(nullptr); }, false,
            "the project's own bookkeeping"},
       }},
      {"tvx/core/include/tvx/core/layout/layout.hpp",
       "Layout",
       {
           {"setStorepoint",
            [](M& m) { m.layout->setStorepoint(m.project.createStorepoint("Update", false)); }},
           {"setName", [](M& m) { m.layout->setName("Renamed"); }},
           {"getStorepoint", [](M& m) { m.layout->getStorepoint(); }, false, "hands out for editing"},
           {"getBaseline", [](M& m) { m.layout->getBaseline(); }, false, "hands out for editing"},
           {"setBaseline", [](M& m) { m.layout->setBaseline(nullptr); }},
           {"setTrackNewest", [](M& m) { m.layout->setTrackNewest(false); }},
           {"trackNewestStorepoint", [](M& m) { m.layout->trackNewestStorepoint(m.storepoint); }},
           {"stopTrackingNewest", [](M& m) { m.layout->stopTrackingNewest(); }},
           {"countRevision", [](M& m) { m.layout->countRevision(); }},
           {"countChange", [](M& m) { m.layout->countChange(); }},
           {"addStorepointListener",
            [](M& m) { m.layout->addStorepointListener(StorepointListener{&m, &ignore_storepoint}); }, false,
            "listener plumbing"},
           {"removeStorepointListener",
            [](M& m) { m.layout->removeStorepointListener(StorepointListener{&m, &ignore_storepoint}); }, false,
            "listener plumbing"},
           {"setCriticalColor", [](M& m) { m.layout->setCriticalColor(Color{0.1f, 0.2f, 0.3f, 1.0f}); }},
           {"setNearCriticalColor", [](M& m) { m.layout->setNearCriticalColor(Color{0.1f, 0.2f, 0.3f, 1.0f}); }},
           {"setCriticalityMethod", [](M& m) { m.layout->setCriticalityMethod(CriticalityMethod::PathFloat); }},
           {"setCriticalThreshold", [](M& m) { m.layout->setCriticalThreshold(2); }},
           {"setNearCriticalThreshold", [](M& m) { m.layout->setNearCriticalThreshold(8); }},
           {"setEnableNearCritical", [](M& m) { m.layout->setEnableNearCritical(true); }},
           {"setBlendBetweenCritical", [](M& m) { m.layout->setBlendBetweenCritical(true); }},
           {"setDateFormat", [](M& m) { m.layout->setDateFormat(DateFormat()); }},
           {"setZoom", [](M& m) { m.layout->setZoom(2.0); }},
           {"mutableActiveFilters", [](M& m) { m.layout->mutableActiveFilters().clear(); }},
           {"refreshFonts", [](M& m) { m.layout->refreshFonts([](const Font& font) { Font grown = font; grown.setPoints(font.points() + 1); return grown; }); }},
           {"addActiveFilter", [](M& m) { m.layout->addActiveFilter(m.filter, FilterVisibility{}); }},
           {"setActiveFilters", [](M& m) { m.layout->setActiveFilters({}); }},
           {"removeActiveFiltersByName", [](M& m) {
              // The filter is made active first so that there is something to remove by name. That
              // step counts too, which is why the reading follows it.
              m.layout->addActiveFilter(m.filter, FilterVisibility{});
              const std::uint64_t before = m.project.revisionHash();
              m.layout->removeActiveFiltersByName(m.filter->getName());
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"addQuickFilter", [](M& m) { m.layout->addQuickFilter(Filter("Quick"), FilterVisibility{}); }},
           {"setQuickFilterAction",
            [](M& m) {
              // Kept in a variable because its uuid is needed again after the filter has been
              // added; a temporary would leave nothing to address the entry by.
              const Filter quick("Quick");
              m.layout->addQuickFilter(quick, FilterVisibility{});
              const std::uint64_t before = m.project.revisionHash();
              m.layout->setQuickFilterAction(quick.getUuid(), HighlightRow{});
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"removeQuickFilter",
            [](M& m) {
              // Same arrangement as for setQuickFilterAction: add, take the reading, then remove
              // by the uuid of the local filter.
              const Filter quick("Quick");
              m.layout->addQuickFilter(quick, FilterVisibility{});
              const std::uint64_t before = m.project.revisionHash();
              m.layout->removeQuickFilter(quick.getUuid());
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"clearQuickFilters", [](M& m) { m.layout->clearQuickFilters(); }},
           {"setWorkRemaining", [](M& m) { m.layout->setWorkRemaining(true); }},
           {"setShowOnlyCritical", [](M& m) { m.layout->setShowOnlyCritical(true); }},
           {"revealActivity", [](M& m) { m.layout->revealActivity(m.a->getUuid()); }},
           {"setRevealedActivities", [](M& m) { m.layout->setRevealedActivities({m.a->getUuid()}); }},
           {"clearRevealedActivities", [](M& m) { m.layout->clearRevealedActivities(); }},
           {"setCurrency", [](M& m) { m.layout->setCurrency(CurrencyOptions{"EUR", 1, 2, ".", ","}); }},
           {"setPageSettings", [](M& m) { m.layout->setPageSettings(PageSettings{}); }},
       }},
      {"tvx/core/include/tvx/core/layout/gantt_layout.hpp",
       "GanttLayout",
       {
           {"setStorepoint", [](M& m) { m.gantt->setStorepoint(m.project.createStorepoint("Other", false)); }},
           {"timescaling", [](M& m) { m.gantt->timescaling(); }, false,
            "hands out for editing: the timescaling counts its own edits"},
           {"codeOptions", [](M& m) { m.gantt->codeOptions(); }, false,
            "hands out for editing: the options count their own edits"},
           {"setColumns", [](M& m) { m.gantt->setColumns(m.gantt->columns()); }},
           {"addComparison", [](M& m) { m.gantt->addComparison(uuid_ending(60), "Compared"); }},
           {"replaceComparison",
            [](M& m) {
              // findComparison is dereferenced on the next line, so the comparison has to exist by
              // then.
              m.gantt->addComparison(uuid_ending(60), "Compared");
              // A copy, so renaming it leaves the layout's own comparison as it is until
              // replaceComparison puts the copy in its place. The reading is taken just before
              // that call and leaves out the earlier addition.
              Comparison comparison = *m.gantt->findComparison(uuid_ending(60));
              comparison.list_name = "Renamed";
              const std::uint64_t before = m.project.revisionHash();
              m.gantt->replaceComparison(uuid_ending(60), comparison);
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"setComparisons", [](M& m) { m.gantt->setComparisons({}); }},
           {"pruneComparisons", [](M& m) { m.gantt->pruneComparisons(); }},
           {"pruneComparisonBars",
            [](M& m) {
              // Starts from a copy of an existing bar, so the timescaling must have at least one.
              Bar bar = m.gantt->timescaling().bars().front();
              bar.name = "Compared bar";
              // No comparison with this uuid is added in this model, so the bar refers to
              // something the layout does not list. That gives pruneComparisonBars a bar to drop;
              // without one the check below would have nothing to detect.
              bar.storepoint_filter = uuid_ending(61);
              m.gantt->timescaling().addBar(bar);
              const std::uint64_t before = m.project.revisionHash();
              m.gantt->pruneComparisonBars();
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"addComparisonBars", [](M& m) { m.gantt->addComparisonBars(); }},
           {"setMatchBy", [](M& m) { m.gantt->setMatchBy(1); }},
           {"setSortColumns", [](M& m) { m.gantt->setSortColumns({}); }},
           {"setRolledUpGroups", [](M& m) { m.gantt->setRolledUpGroups({}); }},
           {"rollUpGroup", [](M& m) { m.gantt->rollUpGroup(GroupPath{GroupPathEntry{}}); }},
           {"unrollGroup",
            [](M& m) {
              // The group has to be rolled up before it can be unrolled, and both calls must use
              // an equal path, here one default entry. The reading between them separates the two
              // changes.
              m.gantt->rollUpGroup(GroupPath{GroupPathEntry{}});
              const std::uint64_t before = m.project.revisionHash();
              m.gantt->unrollGroup(GroupPath{GroupPathEntry{}});
              EXPECT_NE(m.project.revisionHash(), before);
            }},
       }},
      {"tvx/core/include/tvx/core/layout/network_layout.hpp",
       "NetworkLayout",
       {
           {"setStorepoint", [](M& m) { m.network->setStorepoint(m.project.createStorepoint("Other", false)); }},
           {"timescaling", [](M& m) { m.network->timescaling(); }, false,
            "hands out for editing: the timescaling counts its own edits"},
           {"codeOptions", [](M& m) { m.network->codeOptions(); }, false,
            "hands out for editing: the options count their own edits"},
           {"setActivityLine", [](M& m) { m.network->setActivityLine(m.b->getUuid(), 4); }},
           {"setActivityLines", [](M& m) { m.network->setActivityLines({}); }},
           {"replaceActivityLines", [](M& m) { m.network->replaceActivityLines({}); }},
           {"restoreActivityLines", [](M& m) { m.network->restoreActivityLines({}, 1); }},
           {"handOutActivityLine", [](M& m) { m.network->handOutActivityLine(m.b->getUuid()); }},
           {"handOutActivityLines",
            [](M& m) {
              // One activity that already has a line and one that the constructor gave none.
              const std::vector<const Activity*> both{m.a, m.b};
              m.network->handOutActivityLines(both);
            }},
           {"removeActivityLines",
            [](M& m) {
              // Names a, whose line was set in the constructor, so the removal meets an existing
              // entry.
              const std::vector<boost::uuids::uuid> gone{m.a->getUuid()};
              m.network->removeActivityLines(gone);
            }},
           {"insertLines", [](M& m) { m.network->insertLines(1, 2, true); }},
           {"setStartNodeDate", [](M& m) { m.network->setStartNodeDate("A100", NodeDateOptions{}); }},
           {"removeStartNodeDate", [](M& m) { m.network->removeStartNodeDate("A100"); }},
           {"setFinishNodeDate", [](M& m) { m.network->setFinishNodeDate("A100", NodeDateOptions{}); }},
           {"removeFinishNodeDate", [](M& m) { m.network->removeFinishNodeDate("A100"); }},
       }},
      {"tvx/core/include/tvx/core/layout/timescaling.hpp",
       "Timescaling",
       {
           {"setTiers", [](M& m) { m.gantt->timescaling().setTiers(Timescaling::default_tiers()); }},
           {"addLooseText", [](M& m) { m.gantt->timescaling().addLooseText(M::placed_text()); }},
           {"setLooseText",
            [](M& m) {
              // The model does not keep the keys of its loose texts, so the key is read from the
              // map. The constructor's text guarantees that begin() points at an entry.
              Timescaling& timescaling = m.gantt->timescaling();
              timescaling.setLooseText(timescaling.looseTexts().begin()->first, M::placed_text());
            }},
           {"deleteLooseText",
            [](M& m) {
              // The key is the first one in the map. Once the text is deleted, that map position
              // must not be used again.
              Timescaling& timescaling = m.gantt->timescaling();
              timescaling.deleteLooseText(timescaling.looseTexts().begin()->first);
            }},
           {"addLooseImage", [](M& m) { m.gantt->timescaling().addLooseImage(LooseImage{}); }},
           {"findLooseImage",
            [](M& m) {
              // A look-up alone, with nothing written through the result, so the revision has to
              // stay. Replacing an image is covered by setLooseImage below.
              Timescaling& timescaling = m.gantt->timescaling();
              timescaling.findLooseImage(timescaling.looseImages().begin()->first);
            },
            false, "hands out for editing"},
           {"setLooseImage",
            [](M& m) {
              Timescaling& timescaling = m.gantt->timescaling();
              timescaling.setLooseImage(timescaling.looseImages().begin()->first, LooseImage{});
            }},
           {"deleteLooseImage",
            [](M& m) {
              Timescaling& timescaling = m.gantt->timescaling();
              timescaling.deleteLooseImage(timescaling.looseImages().begin()->first);
            }},
           {"mutableBars", [](M& m) { m.gantt->timescaling().mutableBars(); }},
           {"addMissingBars",
            [](M& m) {
              // A copy of an existing bar under another name, so the list passed in is not just a
              // repeat of what the timescaling holds.
              Bar bar = m.gantt->timescaling().bars().front();
              bar.name = "Missing";
              const std::vector<Bar> bars{bar};
              m.gantt->timescaling().addMissingBars(bars);
            }},
           {"addBar",
            [](M& m) {
              // The first bar is copied by value; renaming the copy does not touch the bar held by
              // the timescaling.
              Bar bar = m.gantt->timescaling().bars().front();
              bar.name = "Added";
              m.gantt->timescaling().addBar(bar);
            }},
           {"clearBars", [](M& m) { m.gantt->timescaling().clearBars(); }},
           {"setBars", [](M& m) { m.gantt->timescaling().setBars({}); }},
           {"setSightlines", [](M& m) { m.gantt->timescaling().setSightlines({}); }},
           {"setGraphs", [](M& m) { m.gantt->timescaling().setGraphs({m.graph}); }},
           {"forgetGraph",
            [](M& m) {
              // The graph must be among the timescaling's graphs before it can be forgotten.
              // Setting it counts by itself, hence the reading afterwards.
              m.gantt->timescaling().setGraphs({m.graph});
              const std::uint64_t before = m.project.revisionHash();
              m.gantt->timescaling().forgetGraph(m.graph);
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"replaceGraph",
            [](M& m) {
              // The first graph is put in so that it can be exchanged for the project's last one.
              // This needs two graphs in the project, which the defaults supply.
              m.gantt->timescaling().setGraphs({m.graph});
              const std::uint64_t before = m.project.revisionHash();
              m.gantt->timescaling().replaceGraph(m.graph, m.project.graphs().back().get());
              EXPECT_NE(m.project.revisionHash(), before);
            }},
           {"linkChangeCount", [](M& m) { m.gantt->timescaling().linkChangeCount(nullptr); }, false,
            "the layout's own bookkeeping"},
       }},
  };
}

// Reads the headers from the source folder at run time and compares them with the tables by name
// and number. It calls none of the mutators; the tests below do that.
TEST(ProjectRevision, MutatorTablesNameEveryPublicMutator) {
  for (const MutatorTable& table : mutator_tables()) {
    // Counts per name, so overloads are told apart by number alone. Project has two
    // removeStorepoint rows, so the header must declare two such functions; a third overload would
    // give 3 against 2 and fail.
    std::map<std::string, int> declared;
    for (const std::string& name : public_mutators_declared(table.header, table.class_name)) {
      ++declared[name];
    }
    std::map<std::string, int> listed;
    for (const MutatorRow& row : table.rows) {
      ++listed[std::string(row.name)];
    }
    // Comparing the whole maps catches both directions: a declared function without a row, and a
    // row whose function was removed, renamed or made const. EXPECT lets the loop go on, so one
    // run reports the mismatches of all the classes.
    EXPECT_EQ(listed, declared) << table.class_name
                                << ": each public non-const member function of the header needs one row per "
                                   "declaration in its table";
  }
}

// Runs every row against the full revision. Rows marked as changing must give a different value
// and the others the same one; the size or direction of the step is not checked.
TEST(ProjectRevision, EveryMutatorMovesTheProjectRevision) {
  for (const MutatorTable& table : mutator_tables()) {
    for (const MutatorRow& row : table.rows) {
      // A new model for each row, because a call may remove parts, leave the model's pointers
      // without a target or unlink a change count. With a shared model the outcome would depend on
      // the order of the rows.
      RevisionModel model;
      // Read after the constructor has finished, so the changes made while filling the model do
      // not count as the row's.
      const std::uint64_t before = model.project.revisionHash();
      row.call(model);
      if (row.changes) {
        EXPECT_NE(model.project.revisionHash(), before) << table.class_name << "::" << row.name;
      } else {
        // Guards the opposite mistake, a look-up or a listener call that counts as an edit. The
        // row's reason is printed to show why the value was expected to stay.
        EXPECT_EQ(model.project.revisionHash(), before) << table.class_name << "::" << row.name << " ("
                                                        << row.reason << ")";
      }
    }
  }
}

// The charts' models follow the revision besides the zoom: every change
// moves it but a zoom step, which moves only the revision.
TEST(ProjectRevision, EveryMutatorButTheZoomMovesTheRevisionBesidesZoom) {
  for (const MutatorTable& table : mutator_tables()) {
    for (const MutatorRow& row : table.rows) {
      // Rows that leave the full revision alone are checked in the test above and say nothing
      // about how the two revisions differ.
      if (!row.changes) {
        continue;
      }
      // Built again for the same reason as in the test above; readings from two models are not
      // compared with each other.
      RevisionModel model;
      const std::uint64_t before = model.project.revisionHashBesidesZoom();
      row.call(model);
      // The exception is found by class and row name, so renaming either in the tables means
      // changing it here. The test above also expects setZoom to move the full revision, and the
      // two together pin down the difference: the zoom is in one value and not in the other.
      if (table.class_name == "Layout" && row.name == "setZoom") {
        EXPECT_EQ(model.project.revisionHashBesidesZoom(), before);
      } else {
        EXPECT_NE(model.project.revisionHashBesidesZoom(), before) << table.class_name << "::" << row.name;
      }
    }
  }
}

// Reading the document the way the views do changes nothing: every field
// of every activity, the network questions, the project's look-ups.
TEST(ProjectRevision, QueriesLeaveTheProjectRevision) {
  // One model serves all the calls, as none of them may change it. The reading is taken once here
  // and compared once at the end, so a failure says that some query counted but not which one.
  RevisionModel model;
  const std::uint64_t before = model.project.revisionHash();
  // The const references make overload resolution pick the const forms, for example of
  // allPredecessors, findLoop and getLayout. The non-const forms of the same names are covered by
  // the rows marked as handing out for editing.
  const Project& project = model.project;
  const Storepoint& storepoint = *model.storepoint;
  for (const auto& activity : storepoint.activities()) {
    // Turns each number from 0 up to the count into a target, so the targets have to be numbered
    // without gaps from 0. A target added within that range is covered here without a change to
    // the test.
    for (int number = 0; number < activity_data_target_count; ++number) {
      // The context takes non-const pointers to the project and the storepoint, so a getter could
      // reach the mutating functions. This is the part of the test where constness does not
      // already rule out a change.
      const DataContext context{activity.get(), &model.project, model.storepoint, project.layouts().front().get()};
      // The cast to void shows that the result is dropped on purpose. What matters here is the
      // effect on the revision, not the value returned.
      static_cast<void>(activity_data_get(ActivityDataTag{static_cast<ActivityDataTarget>(number)}, context));
    }
    static_cast<void>(storepoint.allPredecessors(activity->getUuid()));
    static_cast<void>(storepoint.allSuccessors(activity->getUuid()));
    static_cast<void>(storepoint.isOnLoop(*activity));
    static_cast<void>(storepoint.getPredecessors(*activity));
    static_cast<void>(storepoint.getAssignedCodes(activity->getUuid()));
    static_cast<void>(project.layouts().front()->isCritical(*activity));
  }
  static_cast<void>(storepoint.getRelationships());
  static_cast<void>(storepoint.findLoop());
  static_cast<void>(storepoint.projectStart());
  static_cast<void>(storepoint.projectFinish());
  static_cast<void>(storepoint.codeValueUsageCounts());
  static_cast<void>(storepoint.durationPercentComplete());
  static_cast<void>(storepoint.costAccounts().budgetedCost(storepoint));
  static_cast<void>(project.currentStorepoint());
  static_cast<void>(project.firstStorepoint());
  // "Planned" is the name the storepoint already has, so the name asked for is taken.
  static_cast<void>(project.uniqueStorepointName("Planned"));
  static_cast<void>(project.getLayout("Gantt"));
  static_cast<void>(project.getFilterByName("All"));
  // Calendar questions fill caches only.
  const Calendar& calendar = *model.calendar;
  const Period period(march(4), march(8), BaseUnit::Days);
  static_cast<void>(calendar.isNonWorking(march(5), march(6), BaseUnit::Days));
  static_cast<void>(calendar.isWorking(march(5), march(6), BaseUnit::Days));
  // Called for its effect on the calendar and not for an answer, yet it still may not count as a
  // change of the document.
  calendar.ensureOrigin(march(4));
  static_cast<void>(calendar.addWorkingTime(march(4), days(2)));
  static_cast<void>(calendar.finishFromStart(march(4), days(2)));
  static_cast<void>(calendar.finishLastInstant(march(4), days(2)));
  static_cast<void>(calendar.nextWorkingStart(march(4), BaseUnit::Days));
  static_cast<void>(calendar.nextWorkingEnd(march(4), BaseUnit::Days));
  static_cast<void>(calendar.previousWorkingEnd(march(4), BaseUnit::Days));
  static_cast<void>(calendar.workingDuration(period));
  static_cast<void>(calendar.workMask(period));
  // Compared after all the queries, so a cache filled by an early call and used by a later one is
  // included as well.
  EXPECT_EQ(model.project.revisionHash(), before);
}

} // namespace
} // namespace tvx
