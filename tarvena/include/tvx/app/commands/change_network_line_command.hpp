#pragma once

// Puts one or more activities of a network layout on other lines; Undo puts
// back exactly the lines (and the highest line) the command found.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/layout/network_layout.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace tvx::app {

// The entries of a layout's line map that a command touches, as they were
// (line 0: no entry), with the highest line, for an exact Undo.
struct NetworkLineSnapshot {
  std::vector<std::pair<boost::uuids::uuid, std::int32_t>> entries;
  std::int32_t highestLine = 0;

  void restore(NetworkLayout& layout) const { layout.restoreActivityLines(entries, highestLine); }
};

class ChangeNetworkLineCommand : public TarvenaCommand {
public:
  // Form 1: one activity to a line.
  ChangeNetworkLineCommand(const boost::uuids::uuid& activity, std::int32_t line, NetworkLayout& layout,
                           CommandHost* host);
  // Form 2: several activities to one line.
  ChangeNetworkLineCommand(const std::vector<boost::uuids::uuid>& activities, std::int32_t line,
                           NetworkLayout& layout, CommandHost* host);
  // Form 3: each activity to its own line.
  ChangeNetworkLineCommand(const NetworkLayout::LineMap& lines, NetworkLayout& layout, CommandHost* host);

  bool Do() override;
  bool Undo() override;

  std::int32_t form() const { return form_; }
  std::int32_t oldLine() const { return oldLine_; }
  const std::vector<std::int32_t>& oldLines() const { return oldLines_; }

protected:
  // For tests of a damaged command.
  void setForm(std::int32_t form) { form_ = form; }

private:
  void snapshot(const NetworkLayout& layout, const boost::uuids::uuid& activity);

  std::int32_t form_;
  boost::uuids::uuid activity_{};
  std::vector<boost::uuids::uuid> activities_;
  std::int32_t newLine_ = -2;
  std::vector<std::int32_t> newLines_;
  std::int32_t oldLine_ = -2;
  std::vector<std::int32_t> oldLines_;
  NetworkLineSnapshot before_;
};

} // namespace tvx::app
