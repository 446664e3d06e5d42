#pragma once

// Progress updates: Update on Schedule progresses a storepoint as scheduled
// up to a new data date; Begin Update works on a copy of the shown
// storepoint until End Update keeps it (or undoing Begin Update drops it,
// with every command done on it).

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity/activity.hpp"

#include <boost/date_time/posix_time/ptime.hpp>

#include <vector>

class wxCommandProcessor;

namespace tvx::app {

class UpdateOnScheduleCommand : public TarvenaCommand {
public:
  // Copies the data date and every activity the update can touch (those
  // whose current start is not after the new date).
  UpdateOnScheduleCommand(CommandHost* host, const Storepoint& storepoint, boost::posix_time::ptime newDataDate);

  bool Do() override;
  bool Undo() override;

private:
  boost::posix_time::ptime newDataDate_;
  boost::posix_time::ptime previousDataDate_;
  std::vector<Activity> activitiesBefore_;
};

class BeginUpdateCommand : public TarvenaCommand {
public:
  // The processor is the document's: undoing the command drops the commands
  // done after it, which worked on the copy.
  BeginUpdateCommand(const Layout& layout, CommandHost* host, wxCommandProcessor* processor,
                     boost::posix_time::ptime newDataDate, wxString newStorepointName);

  bool Do() override;
  bool Undo() override;

private:
  wxCommandProcessor* processor_;
  wxString newStorepointName_;
  boost::posix_time::ptime newDataDate_;
};

class EndUpdateCommand : public TarvenaCommand {
public:
  explicit EndUpdateCommand(CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  boost::uuids::uuid updateStorepoint_{};
};

} // namespace tvx::app
