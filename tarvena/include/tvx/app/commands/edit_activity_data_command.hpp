#pragma once

// Sets one field of one activity, named by a data tag, keeping the field's
// old value in storable form.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>

namespace tvx::app {

class EditActivityDataCommand : public TarvenaCommand {
public:
  EditActivityDataCommand(const Activity& activity, const ActivityDataTag& tag,
                          const std::optional<ActivityData>& newValue, CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  bool write(const char* title, const std::optional<IndirectData>& value, bool recordOld);

  boost::uuids::uuid activity_{};
  ActivityDataTag tag_;
  std::optional<IndirectData> newValue_;
  std::optional<IndirectData> oldValue_;
};

} // namespace tvx::app
