#pragma once

// Opens a run of empty lines before or after a line of a network layout.

#include "tvx/app/commands/change_network_line_command.hpp"

namespace tvx::app {

class InsertNetworkLinesCommand : public TarvenaCommand {
public:
  // `after`: lines past `line` move down by `count`; else lines before it
  // move up.
  InsertNetworkLinesCommand(std::int32_t line, std::int32_t count, bool after, NetworkLayout& layout,
                            CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  std::int32_t line_;
  std::int32_t count_;
  bool after_;
  // Every line as the first Do found it.
  bool saved_ = false;
  NetworkLineSnapshot savedLines_;
};

} // namespace tvx::app
