#pragma once

// User-defined fields: setting or clearing one field on activities,
// replacing a storepoint's field library, and adding one field.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/values/user_defined_field.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
}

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
  // What one listed activity held in the field (nothing when unset).
  struct FieldBefore {
    boost::uuids::uuid activity{};
    std::optional<UserDefinedValue> value;
  };

  void keepValuesBefore(const std::vector<const Activity*>& activities);
  // The listed activities in the storepoint, in list order; null for one
  // no longer there.
  std::vector<Activity*> listedActivities(Storepoint& storepoint) const;

  // Only the field's old values: Undo puts back that field alone, so an
  // activity's other data stays as it is then.
  std::vector<FieldBefore> valuesBefore_;
  boost::uuids::uuid field_{};
  std::optional<UserDefinedValue> value_;
};

class UdfLibraryManipCommand : public TarvenaCommand {
public:
  UdfLibraryManipCommand(UserDefinedFieldLibrary library, CommandHost* host, const Storepoint& storepoint);

  bool Do() override;
  bool Undo() override;

private:
  // The values of the fields Do removes or retypes that one activity held.
  struct ValuesBefore {
    boost::uuids::uuid activity{};
    std::vector<std::pair<boost::uuids::uuid, UserDefinedValue>> values;
  };

  UserDefinedFieldLibrary newLibrary_;
  UserDefinedFieldLibrary previousLibrary_;
  // Only those values, of the activities holding any: nothing else can lose
  // anything.
  std::vector<ValuesBefore> valuesBefore_;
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
