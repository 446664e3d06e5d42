#pragma once

// The main frame the project's Help, import and developer commands reach:
// the application's, else the parent of the frame the context's dialogs
// open over; null without either.

namespace tvx::app {

class CommandContext;
class MainTarvenaFrame;

MainTarvenaFrame* main_frame_of(CommandContext& context);

} // namespace tvx::app
