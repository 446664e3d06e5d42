#pragma once

// User-defined fields: setting or clearing one field on activities,
// replacing a storepoint's field library, and adding one field.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tvx::app {

// The log text of a value: "Clearing" for none.
std::string user_defined_value_log_text(const std::optional<UserDefinedValue>& value);

class ActivityUDFManipCommand : public TarvenaCommand {
public:
  // Sets the field to the value on the activities (of one storepoint).
  ActivityUDFManipCommand(const std::vector<const Activity*>& activities, const boost::uuids::uuid& field,
                          UserDefinedValue value, CommandHost* host);
  // Clears the field on them.
  ActivityUDFManipCommand(const std::vector<const Activity*>& activities, const boost::uuids::uuid& field,
                          CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  void freezeBoth(const std::vector<const Activity*>& activities);

  std::vector<FrozenActivity> activitiesBefore_;
  std::vector<FrozenActivity> activitiesAfter_;
  boost::uuids::uuid field_{};
  std::optional<UserDefinedValue> value_;
};

class UdfLibraryManipCommand : public TarvenaCommand {
public:
  UdfLibraryManipCommand(UserDefinedFieldLibrary library, CommandHost* host, const Storepoint& storepoint);

  bool Do() override;
  bool Undo() override;

private:
  UserDefinedFieldLibrary newLibrary_;
  UserDefinedFieldLibrary previousLibrary_;
  // Only the activities holding values of fields Do removes or retypes:
  // nothing else can lose anything.
  std::vector<FrozenActivity> activitiesBefore_;
};

class UdfLibraryAddCommand : public TarvenaCommand {
public:
  UdfLibraryAddCommand(UserDefinedField field, CommandHost* host, const Storepoint& storepoint);

  bool Do() override;
  bool Undo() override;

private:
  UserDefinedField field_;
  // Whether the latest Do added it (a field of that name may exist).
  bool added_ = false;
};

} // namespace tvx::app
