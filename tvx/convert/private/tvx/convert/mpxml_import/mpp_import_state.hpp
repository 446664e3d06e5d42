#pragma once

// What the steps of a Microsoft Project import share: the step reporter, the
// map from tasks to the activities made of them and the texts of the MPX
// text fields.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {

// Counts the steps and reports each to the progress as its share of the
// total.
class MppStepReporter {
public:
  MppStepReporter(int& counter, int total, const FileProgress& progress)
      : counter_(counter), total_(total), progress_(progress) {}
  // One step further, reported with the text.
  void operator()(const std::string& text) {
    ++counter_;
    progress_(total_ > 0 ? static_cast<double>(counter_) / total_ : 0.0, text);
  }
  // The last report: the whole done.
  void finish(const std::string& text) {
    counter_ = total_;
    progress_(1.0, text);
  }
  int total() const { return total_; }

private:
  int& counter_;
  int total_;
  const FileProgress& progress_;
};

// What the steps of one import left out or changed, for its summary.
struct MppImportTally {
  std::size_t blankRows = 0;
  std::size_t activitiesRefused = 0;
  std::size_t idsTaken = 0;    // activities imported under another ID
  std::size_t linksSkipped = 0; // a link end that is no activity
  std::size_t linksRefused = 0; // refused by the storepoint
};

// From a task's unique ID to the ID of the activity made of it. Unique IDs
// are unique in a file model, row numbers need not be.
using MppTaskMap = std::unordered_map<std::int32_t, std::string>;

// The distinct non-empty texts of one text field, in the order first met.
struct MppTextFieldTexts {
  std::vector<std::string> texts;
  std::unordered_set<std::string> seen;

  void add(const std::string& text) {
    if (seen.insert(text).second) {
      texts.push_back(text);
    }
  }
};

// From the name of a task text field to its texts (MPX only).
using MppTextFieldValues = std::unordered_map<std::string, MppTextFieldTexts>;

// The calendar that tasks with elapsed durations use.
inline constexpr std::string_view elapsed_duration_calendar_name = "7 Day (Elapsed Duration Tasks)";

} // namespace tvx
