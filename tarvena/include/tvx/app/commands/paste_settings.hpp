#pragma once

// What the paste dialog decides about a paste, as the paste command takes
// it: how pasted activities get their IDs and what comes along with them.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tvx::app {

// The ID modes (the dialog's radio button ids).
enum class PasteMode : std::int32_t {
  PrefixSuffix = 10001,
  MergeActivities = 10002,
  AutoIncrement = 10006,
  AutoNumber = 10008,
  AddToId = 10011,
};

struct PasteSettings {
  // One of PasteMode's values; anything else cannot be pasted.
  std::int32_t pasteMode = 0;
  // The step of Auto-increment, the number Add To ID adds.
  std::int64_t pasteNumber = 0;
  // The affix of Prefix/Suffix, the first ID of Auto-increment.
  std::string pasteText;
  bool isPrefix = false;
  bool applyActivityCodes = false;
  bool copyRelationships = false;
  bool copyCalendars = false;
  bool mergeCalendars = false;
  bool copyResourceAssignments = false;
  bool mergeResources = false;
};

// Clipboard content or settings a paste cannot use (an unknown mode, an ID
// whose numbers cannot be read); the Paste handler shows "The clipboard
// content cannot be pasted." and submits nothing.
class UnpastableContentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace tvx::app
