#pragma once

// The printout of the context's active chart page (the caller owns it);
// null when the active page is neither chart kind.

class wxPrintDialogData;
class wxPrintout;

namespace tvx::app {

class CommandContext;

wxPrintout* create_chart_printout(CommandContext& context, wxPrintDialogData* data);

} // namespace tvx::app
