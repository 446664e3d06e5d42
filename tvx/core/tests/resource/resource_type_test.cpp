/*
 * Checks how two enums turn into text and back, and how differently they treat bad input. An
 * unknown resource type word sets the stream's fail state and an unknown value prints as nothing,
 * while accrue-at values throw std::runtime_error in both directions. Words that should convert go
 * through read_whole; failing ones use a stream of their own, so its state and the target can be
 * examined. A LogCapture made before the first read shows which conversions logged an error.
 */
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace tvx {
namespace {

// Whole-string conversion through the stream reader: fails when the reader
// fails or leaves text unread.
template <class T>
std::optional<T> read_whole(const std::string& text, T initial) {
  std::istringstream stream(text);
  T value = initial;
  if (!(stream >> value)) {
    return std::nullopt;
  }
  stream >> std::ws;
  // Only eof is tested: ws on a stream already at its end can set failbit too, as after
  // "material", which has no trailing space.
  if (!stream.eof()) {
    return std::nullopt;
  }
  return value;
}

TEST(ResourceTypeText, NamesAndExactSpellings) {
  EXPECT_EQ(resource_type_name(ResourceType::Labor), "Labor");
  EXPECT_EQ(resource_type_name(ResourceType::NonLabor), "Non-Labor");
  EXPECT_EQ(resource_type_name(ResourceType::Material), "Material");
  EXPECT_EQ(resource_type_name(static_cast<ResourceType>(3)), "");

  struct Case {
    std::string_view text;
    std::optional<ResourceType> type;
  };
  // Stricter than the stream reader: "LABOR" is refused here, yet the reader accepts "NON-LABOR".
  for (const Case& c : {Case{"Labor", ResourceType::Labor}, Case{"labor", ResourceType::Labor},
                        Case{"Non-Labor", ResourceType::NonLabor}, Case{"non-labor", ResourceType::NonLabor},
                        Case{"Material", ResourceType::Material}, Case{"material", ResourceType::Material},
                        Case{"LABOR", std::nullopt}, Case{" Labor", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(resource_type_from_string(c.text), c.type) << c.text;
  }
}

TEST(ResourceTypeText, StreamsAreTolerantOfCaseAndSetFailOnUnknownWords) {
  testing::LogCapture log;
  EXPECT_EQ(read_whole("  NON-LABOR  ", ResourceType::Labor), ResourceType::NonLabor);
  EXPECT_EQ(read_whole("material", ResourceType::Labor), ResourceType::Material);
  EXPECT_TRUE(log.texts().empty());

  // "Non Labor" reads the word "Non" and fails.
  std::istringstream stream("Non Labor");
  // Differs from the zero-initialised and Labor values, so the later check shows that a failed
  // read leaves the target alone.
  ResourceType type = ResourceType::Material;
  stream >> type;
  EXPECT_TRUE(stream.fail());
  EXPECT_EQ(type, ResourceType::Material);
  EXPECT_TRUE(log.contains(LogLevel::error, "cannot convert unknown string to Resource type"));

  std::ostringstream out;
  // The unknown value 9 adds no text and leaves the stream usable, hence the two adjacent bars.
  out << ResourceType::NonLabor << '|' << static_cast<ResourceType>(9) << '|';
  EXPECT_EQ(out.str(), "Non-Labor||");
}

TEST(AccrueAtText, StreamsThrowOnUnknownValues) {
  testing::LogCapture log;
  EXPECT_EQ(read_whole("Prorated", ResourceAssignmentAccrueAt::Start), ResourceAssignmentAccrueAt::Prorated);
  EXPECT_EQ(read_whole("PRORATED", ResourceAssignmentAccrueAt::Start), ResourceAssignmentAccrueAt::Prorated);
  EXPECT_EQ(read_whole("end", ResourceAssignmentAccrueAt::Start), ResourceAssignmentAccrueAt::End);

  // One letter short of "prorated": a prefix is not enough.
  std::istringstream bad("prorate");
  ResourceAssignmentAccrueAt accrue = ResourceAssignmentAccrueAt::Start;
  EXPECT_THROW(bad >> accrue, std::runtime_error);
  EXPECT_TRUE(log.contains(LogLevel::error, "cannot convert unknown string to ResourceAssignmentAccrueAt type"));

  std::ostringstream out;
  out << ResourceAssignmentAccrueAt::End;
  EXPECT_EQ(out.str(), "End");
  try {
    out << static_cast<ResourceAssignmentAccrueAt>(7);
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot convert unknown ResourceAssignmentAccrueAt type to string");
  }
  // The throwing insertion wrote nothing before it failed.
  EXPECT_EQ(out.str(), "End");
  EXPECT_TRUE(log.contains(LogLevel::error, "cannot convert unknown ResourceAssignmentAccrueAt type to string"));
  EXPECT_EQ(accrue_at_token(ResourceAssignmentAccrueAt::Prorated), "prorated");
  EXPECT_EQ(accrue_at_name(ResourceAssignmentAccrueAt::Start), "Start");
}

} // namespace
} // namespace tvx
