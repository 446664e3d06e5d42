/*
 * Finds the main frame through the running application, or, when there is no application object,
 * as the parent of the command's dialog parent; the result may be null.
 */
#include "tvx/app/main_frame_of.hpp"

#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/tarvena_app.hpp"

#include <wx/window.h>

namespace tvx::app {

MainTarvenaFrame* main_frame_of(CommandContext& context) {
  // An application whose main frame is null returns null here; the fallback below is not tried
  // then.
  if (TarvenaApp* app = tarvena_app()) {
    return app->mainFrame();
  }
  wxWindow* frame = context.dialogParent();
  return frame != nullptr ? dynamic_cast<MainTarvenaFrame*>(frame->GetParent()) : nullptr;
}

} // namespace tvx::app
