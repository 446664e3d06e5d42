#pragma once

// "Start Node Date Options" / "Finish Node Date Options": where the date box
// of a network node sits and the font and colour of its text, with a
// preview. The side is remembered for the process on OK; the font and
// colour as soon as the user confirms them.

#include "tvx/core/layout/network_layout.hpp"

#include <wx/dialog.h>

#include <string_view>

class wxRadioBox;
class wxRichTextCtrl;

namespace tvx::ui::wx {
class FontButton;
}

namespace tvx::app {

class NodeDateOptionsDialog : public wxDialog {
public:
  static constexpr int fontButtonId = 6000;

  NodeDateOptionsDialog(wxWindow* parent, const wxString& title);

  // Valid once the dialog ended with OK; the layout's default after Cancel.
  const NodeDateOptions& result() const { return result_; }

  // The remembered side, font and colour back to their first values (tests).
  static void forgetLastUsed();

  wxRadioBox* alignmentBox = nullptr;
  wxRichTextCtrl* preview = nullptr;
  ui::wx::FontButton* fontButton = nullptr;

private:
  void fillPreview();
  void onOk(wxCommandEvent& event);
  void onCancel(wxCommandEvent& event);
  void onFont(wxCommandEvent& event);

  NodeDateOptions result_;
};

// The side's radio-box text, and the side a text names ("Left" for any
// other text).
const char* node_date_side_text(tvx::NodeDateAlignment side);
tvx::NodeDateAlignment node_date_side_from_text(std::string_view text);

} // namespace tvx::app
