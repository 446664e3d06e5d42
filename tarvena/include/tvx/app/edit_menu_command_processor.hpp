#pragma once

// The project document's command processor: the toolkit's, with the Edit
// menu's Undo and Redo items written only when their label or state would
// change.

#include <wx/cmdproc.h>

namespace tvx::app {

class EditMenuCommandProcessor : public wxCommandProcessor {
public:
  // The document manager calls it on every update-UI event of Undo or Redo
  // (the tool bar's and the menu bar's, at each idle time), and a label
  // written again costs its item the accelerator removed and added on GTK:
  // with the items already showing what it would write, it writes nothing.
  void SetMenuStrings() override;
};

} // namespace tvx::app
