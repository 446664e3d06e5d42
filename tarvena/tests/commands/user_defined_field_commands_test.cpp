/*
 * Runs the commands that set, clear, add and replace user-defined fields against a test project,
 * and checks values, names, log lines and undo. The commands reach the storepoint through the
 * host's project_, so tests take that pointer away to see them refuse and put it back afterwards.
 * The fixture adds the Share field, while Note and its text "first" on A1000 come with the
 * project. Some tests change other data between Do and Undo to see that it survives.
 */
#include "tvx/app/commands/user_defined_field_commands.hpp"

#include "command_test_project.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

TEST(UserDefinedFieldCommands, ValueTextsOfTheSevenTypes) {
  struct Row {
    UserDefinedValue value;
    const char* text;
  };
  // Each text shows a rule: day_of_2024(1) is January 2, so the day count starts at 0; 1234567
  // comes out as 1234.57, a count of thousandths rounded to two places; 0.1 is written with 17
  // significant digits, enough to read the same double back.
  const Row rows[] = {
      {std::string("text"), "text"},
      {tvx::testing::day_of_2024(1) + boost::posix_time::hours(8), "2024-01-02T08:00:00"},
      {tvx::testing::days(3), "3 days"},
      {percent_t{0.25}, "25%"},
      {currency_t{1234567}, "1234.57"},
      {true, "1"},
      {0.1, "0.10000000000000001"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(user_defined_value_log_text(row.value), row.text);
  }
  EXPECT_EQ(user_defined_value_log_text(std::nullopt), "Clearing");
}

class UserDefinedFieldCommandTest : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, so no test goes on without the Share
  // field.
  void SetUp() override {
    ASSERT_TRUE(p.storepoint->addUserDefinedField(UserDefinedField("Share", UserDefinedFieldType::Percent, share)));
  }
  const boost::uuids::uuid note = testing::command_test_uuid(110);
  const boost::uuids::uuid share = testing::command_test_uuid(111);
  CommandTestProject p;
};

TEST_F(UserDefinedFieldCommandTest, SetAndClear) {
  tvx::testing::LogCapture log;
  // With a value the command sets the field; the constructor without one, used further down,
  // clears it.
  ActivityUDFManipCommand set({p.activity("A1000"), p.activity("A1010")}, share, percent_t{0.25}, &p.host);
  EXPECT_EQ(set.GetName(), "Activity User Defined Field Change");
  // The helper leaves the command done, which is why the value can be read below and why the clear
  // can be undone with a plain Undo.
  expect_exact_undo_redo(p, set);
  EXPECT_TRUE(log.contains(LogLevel::info, "- Data: 25%"));
  EXPECT_TRUE(log.contains(LogLevel::info, "- Activities: A1000, A1010"));
  EXPECT_EQ(p.activity("A1010")->getUserDefinedValue(share), UserDefinedValue(percent_t{0.25}));

  // Only A1000 holds a note.
  ActivityUDFManipCommand clear({p.activity("A1000"), p.activity("A1010")}, note, &p.host);
  EXPECT_EQ(clear.GetName(), "Activity User Defined Field Clear");
  expect_exact_undo_redo(p, clear);
  EXPECT_TRUE(log.contains(LogLevel::info, "- Data: Clearing"));
  EXPECT_FALSE(p.activity("A1000")->getUserDefinedValue(note));
  ASSERT_TRUE(clear.Undo());
  EXPECT_EQ(p.activity("A1000")->getUserDefinedValue(note), UserDefinedValue(std::string("first")));
  // front() is the first hint recorded, so it belongs to the set command and not to the later
  // clear.
  EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x30, "activity udf manipulation command"}));
}

// Undo and Redo put back the command's field alone: what changed elsewhere
// on the activity in between stays.
TEST_F(UserDefinedFieldCommandTest, UndoAndRedoLeaveOtherDataAlone) {
  Activity* a1000 = p.storepoint->findActivityById("A1000");
  ActivityUDFManipCommand set({a1000}, share, percent_t{0.25}, &p.host);
  ASSERT_TRUE(set.Do());
  // These edits go straight to the activity, between Do and Undo, as another command's would. An
  // Undo that restored a whole saved activity would lose them.
  a1000->setUserDefinedValue(note, std::string("second"));
  a1000->setDescription("Renamed");
  ASSERT_TRUE(set.Undo());
  EXPECT_FALSE(a1000->getUserDefinedValue(share));
  EXPECT_EQ(a1000->getUserDefinedValue(note), UserDefinedValue(std::string("second")));
  EXPECT_EQ(a1000->getDescription(), "Renamed");
  // Redo is a second Do on the same command; a replayed snapshot of the activity would bring the
  // note back.
  a1000->eraseUserDefinedValue(note);
  ASSERT_TRUE(set.Do());
  EXPECT_EQ(a1000->getUserDefinedValue(share), UserDefinedValue(percent_t{0.25}));
  EXPECT_FALSE(a1000->getUserDefinedValue(note));

  // With the storepoint gone, Do refuses as Undo does.
  p.host.project_ = nullptr;
  tvx::testing::LogCapture log;
  EXPECT_FALSE(set.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in ActivityUDFManipCommand do"));
  p.host.project_ = &p.project;
}

TEST_F(UserDefinedFieldCommandTest, LibraryUndoPutsBackTheDroppedValuesAlone) {
  Activity* a1000 = p.storepoint->findActivityById("A1000");
  // A copy is edited, so the storepoint keeps its own library until Do.
  UserDefinedFieldLibrary library = p.storepoint->userDefinedFields();
  library.erase(note);
  UdfLibraryManipCommand command(library, &p.host, *p.storepoint);
  ASSERT_TRUE(command.Do());
  EXPECT_FALSE(a1000->getUserDefinedValue(note));
  a1000->setUserDefinedValue(share, percent_t{0.5});
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(a1000->getUserDefinedValue(note), UserDefinedValue(std::string("first")));
  EXPECT_EQ(a1000->getUserDefinedValue(share), UserDefinedValue(percent_t{0.5}));
}

TEST_F(UserDefinedFieldCommandTest, LibraryChanges) {
  struct Row {
    const char* name;
    bool removeNote;
    bool retypeNote;
  };
  for (const Row& row : {Row{"field removed", true, false}, Row{"field retyped", false, true}}) {
    SCOPED_TRACE(row.name);
    // A new project for each row, without the fixture's Share: emplace below leaves an existing
    // entry as it is, so with Share present it would add nothing.
    CommandTestProject fresh;
    UserDefinedFieldLibrary library = fresh.storepoint->userDefinedFields();
    if (row.removeNote) {
      library.erase(note);
    }
    if (row.retypeNote) {
      library.at(note) = UserDefinedField("Note", UserDefinedFieldType::Number, note);
    }
    library.emplace(share, UserDefinedField("Share", UserDefinedFieldType::Percent, share));
    UdfLibraryManipCommand command(library, &fresh.host, *fresh.storepoint);
    EXPECT_EQ(command.GetName(), "User Defined Library Change");
    expect_exact_undo_redo(fresh, command);
    // A retyped field keeps its values as they were.
    EXPECT_EQ(fresh.activity("A1000")->getUserDefinedValue(note).has_value(), row.retypeNote);
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(fresh.activity("A1000")->getUserDefinedValue(note), UserDefinedValue(std::string("first")));
  }
}

TEST_F(UserDefinedFieldCommandTest, AddField) {
  const boost::uuids::uuid cost = testing::command_test_uuid(112);
  UdfLibraryAddCommand add(UserDefinedField("Cost", UserDefinedFieldType::Currency, cost), &p.host, *p.storepoint);
  EXPECT_EQ(add.GetName(), "Add User Defined Field");
  expect_exact_undo_redo(p, add);
  EXPECT_TRUE(p.storepoint->containsUserDefinedField(cost));

  // A name the library has: nothing added, and Undo removes nothing.
  const std::string before = p.dump();
  // The id 113 is new, only the name clashes. Do still reports success, and the command has to
  // remember that it added nothing, or Undo would take away a field that was there before.
  UdfLibraryAddCommand again(UserDefinedField("Note", UserDefinedFieldType::Text, testing::command_test_uuid(113)),
                             &p.host, *p.storepoint);
  EXPECT_TRUE(again.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(again.Undo());
  EXPECT_EQ(p.dump(), before);
}

TEST_F(UserDefinedFieldCommandTest, StorepointGone) {
  ActivityUDFManipCommand set({p.activity("A1000")}, share, percent_t{0.5}, &p.host);
  // An empty library would drop every field if Do went through, and the dump compared at the end
  // would show it.
  UdfLibraryManipCommand library({}, &p.host, *p.storepoint);
  UdfLibraryAddCommand add(UserDefinedField("Cost", UserDefinedFieldType::Currency), &p.host, *p.storepoint);
  const std::string before = p.dump();
  p.host.project_ = nullptr;
  tvx::testing::LogCapture log;
  // Undo is called without a Do before it; the missing storepoint alone has to make it refuse.
  EXPECT_FALSE(set.Undo());
  EXPECT_FALSE(library.Do());
  EXPECT_FALSE(library.Undo());
  EXPECT_FALSE(add.Do());
  EXPECT_FALSE(add.Undo());
  for (const char* text : {"Could not thaw necessary storepoint in ActivityUDFManipCommand undo",
                           "Could not thaw necessary storepoint in UdfLibraryManipCommand do",
                           "Could not thaw necessary storepoint in UdfLibraryManipCommand undo",
                           "Could not thaw necessary storepoint in UdfLibraryAddCommand do",
                           "Could not thaw necessary storepoint in UdfLibraryAddCommand undo"}) {
    EXPECT_TRUE(log.contains(LogLevel::error, text)) << text;
  }
  p.host.project_ = &p.project;
  EXPECT_EQ(p.dump(), before);
}

} // namespace
} // namespace tvx::app
