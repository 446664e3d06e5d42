#pragma once

// The code assignments of the writer's form that an activity lists
// (ScannedElement::writerCodeAssignments) lie one after another in the text,
// and an activity often lists the very text the activity before listed: the
// same codes with the same values. Such an activity holds the same block of
// code values, which it takes again (SharedCodeBlocks::takeAgain) without
// reading its UUIDs. The text of the last activity stored is kept here, a
// copy, since the text it was read from may be let go.

#include "tvx/convert/project_file/scanned_element.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvx {

class RepeatedCodeRun {
public:
  // The activity being read lists these assignments, all of its own (no
  // other code children, no repairs): whether they are the text of the
  // last activity stored. An activity whose assignments are not offered is
  // told by stored() or refused() alone.
  bool offer(std::span<const ScannedCodeAssignment> listed);
  // Whether the activity being read repeats the last one's assignments.
  bool repeats() const { return repeated_; }
  // The activity being read was stored, with the block taken again when
  // offer() answered true: its assignments, when offered, are the text the
  // next activity is compared with; else nothing is.
  void stored();
  // The activity being read was refused: nothing is taken again after it.
  void refused();

private:
  std::string text_;
  bool held_ = false;
  // The activity being read: its text to hold once it is stored, and
  // whether offer() found it the held text.
  std::optional<std::string_view> offered_;
  bool repeated_ = false;
};

} // namespace tvx
