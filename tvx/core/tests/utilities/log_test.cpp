#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/source_location.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

struct Sample {
  bool refuse(int value) const {
    TVX_LOG_ERROR("Refused {}. Aborting.", value);
    return false;
  }
};

TEST(Log, ErrorsCarryTheirSourceLocation) {
  testing::LogCapture log;
  Sample{}.refuse(3);
  TVX_LOG_WARN("a warning {}", "without location");
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Refused 3. Aborting.");
  EXPECT_EQ(records[0].file, "tvx/core/tests/utilities/log_test.cpp");
  EXPECT_EQ(records[0].function, "tvx::{anonymous}::Sample::refuse");
  EXPECT_GT(records[0].line, 0);
  EXPECT_EQ(records[1].level, LogLevel::warning);
  EXPECT_TRUE(records[1].file.empty());
}

// A record quoting a long text of a file is cut, at a character boundary.
TEST(Log, LongRecordsAreCut) {
  testing::LogCapture log;
  const std::string text(max_log_record_bytes - 3, 'x');
  TVX_LOG_INFO("{}", text + "\xC3\xA9\xC3\xA9" + std::string(1 << 20, 'y'));
  TVX_LOG_INFO("{}", text);
  const auto texts = log.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], text + "\xC3\xA9... [" + std::to_string(2 + (1 << 20)) + " more bytes not logged]");
  EXPECT_EQ(texts[1], text);
}

// A text given by its head and size is logged as the whole text would be,
// wherever the cut falls: before it, in it (inside a character or not), or
// nowhere.
TEST(Log, TextHeadsAreLoggedAsTheirWholeText) {
  struct Row {
    std::string before; // the record's text ahead of the argument
    std::string text;
  };
  const std::string many(3000, 'x');
  const Row rows[] = {
      {"- Links: ", ""},
      {"- Links: ", "short"},
      {"", std::string(max_log_record_bytes, 'x')},
      {"", std::string(LogTextHead::enough, 'x')},
      {"", std::string(LogTextHead::enough + 1, 'x')},
      {"- Links: ", many},
      {"", std::string(max_log_record_bytes - 1, 'x') + "\xC3\xA9" + many},
      {"ab", std::string(max_log_record_bytes - 3, 'x') + "\xE2\x82\xAC" + many},
      {std::string(max_log_record_bytes + 10, 'b'), many},
  };
  for (const Row& row : rows) {
    // The fewest head bytes allowed, and some more.
    for (const std::size_t extra : {std::size_t{0}, std::size_t{7}}) {
      testing::LogCapture log;
      TVX_LOG_INFO("{}{}", row.before, row.text);
      const std::size_t kept = std::min(row.text.size(), LogTextHead::enough + extra);
      TVX_LOG_INFO("{}{}", row.before, LogTextHead{row.text.substr(0, kept), row.text.size()});
      const auto texts = log.texts();
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[1], texts[0]) << row.before.size() << " + " << row.text.size() << ", head " << kept;
    }
  }
}

// Within a limit, each kind of record is written a hundred times; the rest
// are told in one line per kind when the limit goes.
TEST(Log, RepeatsWithinALimitAreSummarised) {
  testing::LogCapture log;
  {
    const LogRepeatLimit limit;
    for (int i = 0; i < 250; ++i) {
      TVX_LOG_WARN("Duplicate {} refused", i);
      if (i % 2 == 0) {
        TVX_LOG_INFO("Other {}", i);
      }
    }
    Sample{}.refuse(1);
    EXPECT_EQ(log.texts(LogLevel::warning).size(), LogRepeatLimit::written);
  }
  TVX_LOG_WARN("Duplicate {} refused", 0); // written again once the limit is gone
  const auto warnings = log.texts(LogLevel::warning);
  ASSERT_EQ(warnings.size(), LogRepeatLimit::written + 2);
  EXPECT_EQ(warnings[99], "Duplicate 99 refused");
  EXPECT_EQ(warnings[100], "150 more records like this were not logged: Duplicate {} refused");
  EXPECT_EQ(warnings[101], "Duplicate 0 refused");
  const auto infos = log.texts(LogLevel::info);
  ASSERT_EQ(infos.size(), LogRepeatLimit::written + 1);
  EXPECT_EQ(infos.back(), "25 more records like this were not logged: Other {}");
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Refused 1. Aborting."});
}

// A helper's records count as its caller's place, one kind for each; a list
// of messages kept under the limit keeps a hundred of each place and names
// the rest in one line per place.
void warn_for_caller(LogRepeatLimit& limit, std::vector<std::string>& kept, const std::string& text,
                     const SourceLocation& site = SourceLocation::current()) {
  log_for_caller(LogLevel::warning, site, text);
  if (limit.keep(site, text)) {
    kept.push_back(text);
  }
}

// A place past its limit only counts: from then on an empty text counts the
// same as the message, and the summary names the place's first message.
TEST(Log, APlacePastItsLimitOnlyCounts) {
  testing::LogCapture log;
  std::vector<std::string> kept;
  std::vector<std::string> notKept;
  {
    LogRepeatLimit limit;
    const SourceLocation site = SourceLocation::current();
    const SourceLocation other = SourceLocation::current();
    for (std::size_t i = 0; i < LogRepeatLimit::written + 20; ++i) {
      EXPECT_EQ(limit.logsOnlyCount(LogLevel::warning, site), i >= LogRepeatLimit::written) << i;
      EXPECT_EQ(limit.keepsOnlyCount(site), i >= LogRepeatLimit::written) << i;
      EXPECT_EQ(log_for_caller_needs_text(LogLevel::warning, site), i < LogRepeatLimit::written) << i;
      warn_for_caller(limit, kept, limit.keepsOnlyCount(site) ? std::string() : "Row " + std::to_string(i), site);
    }
    // Another place, level or kind of count has a limit of its own.
    EXPECT_FALSE(limit.logsOnlyCount(LogLevel::warning, other));
    EXPECT_FALSE(limit.logsOnlyCount(LogLevel::error, site));
    EXPECT_FALSE(limit.keepsOnlyCount(other));
    EXPECT_TRUE(log_for_caller_needs_text(LogLevel::warning, other));
    notKept = limit.notKept();
  }
  EXPECT_EQ(kept.size(), LogRepeatLimit::written);
  EXPECT_EQ(kept.back(), "Row 99");
  EXPECT_EQ(notKept, std::vector<std::string>{"20 more messages like this were not kept: Row 0"});
  EXPECT_EQ(log.texts(LogLevel::warning).back(), "20 more records like this were not logged: Row 0");
}

TEST(Log, AHelpersRecordsAndKeptMessagesAreLimitedByTheCallersPlace) {
  testing::LogCapture log;
  std::vector<std::string> kept;
  std::vector<std::string> notKept;
  {
    LogRepeatLimit limit;
    for (int i = 0; i < 300; ++i) {
      // Alternating places, each its own kind.
      if (i % 2 == 0) {
        warn_for_caller(limit, kept, "Even row " + std::to_string(i));
      } else {
        warn_for_caller(limit, kept, "Odd row " + std::to_string(i));
      }
    }
    warn_for_caller(limit, kept, "Once");
    notKept = limit.notKept();
    EXPECT_EQ(log.texts(LogLevel::warning).size(), 2 * LogRepeatLimit::written + 1);
  }
  EXPECT_EQ(kept.size(), 2 * LogRepeatLimit::written + 1);
  EXPECT_EQ(kept[198], "Even row 198");
  EXPECT_EQ(kept[199], "Odd row 199");
  EXPECT_EQ(kept.back(), "Once");
  EXPECT_EQ(notKept, (std::vector<std::string>{"50 more messages like this were not kept: Even row 0",
                                               "50 more messages like this were not kept: Odd row 1"}));
  const auto warnings = log.texts(LogLevel::warning);
  ASSERT_EQ(warnings.size(), 2 * LogRepeatLimit::written + 3);
  EXPECT_EQ(warnings[warnings.size() - 2], "50 more records like this were not logged: Even row 0");
  EXPECT_EQ(warnings.back(), "50 more records like this were not logged: Odd row 1");
  // Without a limit, everything is written.
  EXPECT_EQ(LogRepeatLimit::active(), nullptr);
  log.clear();
  for (int i = 0; i < 150; ++i) {
    log_for_caller(LogLevel::warning, SourceLocation::current(), "free");
  }
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 150u);
}

TEST(Log, QualifiedFunctionNames) {
  EXPECT_EQ(qualified_function_name("bool tvx::Storepoint::deleteActivity(const boost::uuids::uuid&)"),
            "tvx::Storepoint::deleteActivity");
  EXPECT_EQ(qualified_function_name("std::optional<int> tvx::percent_from_str(std::string_view)"),
            "tvx::percent_from_str");
  EXPECT_EQ(qualified_function_name("tvx::Storepoint::Storepoint()"), "tvx::Storepoint::Storepoint");
  EXPECT_EQ(qualified_function_name("const T& tvx::Box<T>::get() const [with T = int]"), "tvx::Box<T>::get");
}

// gcc and clang spell anonymous namespaces differently; records read the same.
TEST(Log, AnonymousNamespacesReadTheSameOnEveryCompiler) {
  EXPECT_EQ(qualified_function_name("bool tvx::{anonymous}::Sample::refuse(int) const"),
            "tvx::{anonymous}::Sample::refuse");
  EXPECT_EQ(qualified_function_name("bool tvx::(anonymous namespace)::Sample::refuse(int) const"),
            "tvx::{anonymous}::Sample::refuse");
  EXPECT_EQ(qualified_function_name("void (anonymous namespace)::run((anonymous namespace)::Box<(anonymous namespace)::Item>)"),
            "{anonymous}::run");
  EXPECT_EQ(qualified_function_name("int (anonymous namespace)::Outer::(anonymous namespace)::count()"),
            "{anonymous}::Outer::{anonymous}::count");
}

} // namespace
} // namespace tvx
