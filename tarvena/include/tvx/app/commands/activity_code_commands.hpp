#pragma once

// Coding activities: assigning values of codes to many activities (creating
// typed values the codes lack), and replacing a storepoint's code library.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"

#include <boost/container/flat_map.hpp>

#include <string>
#include <vector>

namespace tvx {
class Activity;
}

namespace tvx::app {

// Code UUID to the name of a value to assign by name.
using NewCodeValueNames = boost::container::flat_map<boost::uuids::uuid, std::string>;

class MultiActivityCodeAssignCommand : public TarvenaCommand {
public:
  // The activities are of one storepoint; a nil value in `assignments`
  // unassigns the code; a name in `newValues` wins over an assignment of
  // the same code and is created when the code has no value of that name.
  MultiActivityCodeAssignCommand(const std::vector<const Activity*>& activities, CodeAssignmentMap assignments,
                                 NewCodeValueNames newValues, CommandHost* host);

  bool Do() override;
  bool Undo() override;

  // Code to value: what the latest Do added to the library.
  const CodeAssignmentMap& createdValues() const { return createdValues_; }

private:
  std::vector<std::pair<boost::uuids::uuid, CodeAssignmentMap>> previousAssignments_;
  std::vector<boost::uuids::uuid> activities_;
  CodeAssignmentMap assignments_;
  NewCodeValueNames newValues_;
  CodeAssignmentMap createdValues_;
  // The UUID each typed value got on the first Do, kept for every Redo so
  // that later commands naming it still find it.
  CodeAssignmentMap typedValueUuids_;
};

class ActivityCodesManipCommand : public TarvenaCommand {
public:
  // Copies the storepoint's library and assignments at once.
  ActivityCodesManipCommand(CommandHost* host, const Storepoint& storepoint, std::vector<ActivityCode> newCodes);

  bool Do() override;
  bool Undo() override;

private:
  std::vector<ActivityCode> newCodes_;
  std::vector<ActivityCode> previousCodes_;
  ActivityCodeAssignments previousAssignments_;
};

} // namespace tvx::app
