#pragma once

// The About box: the product's name, major version and full version on a
// dark panel, with the hidden developer-tools switch. No buttons.

#include "tvx/ui/wx/dialogs/developer_tools_switch.hpp"

#include <wx/dialog.h>

#include <string>

class wxGenericNotificationMessage;
class wxMouseEvent;
class wxPanel;
class wxStaticText;

namespace tvx::ui::wx {

class AboutTarvena : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(AboutTarvena);

public:
  static constexpr int dialogId = 10000;
  static constexpr int panelId = 10004;

  AboutTarvena();
  AboutTarvena(const std::string& version, wxWindow* parent, const wxString& caption = "About Tarvena");
  ~AboutTarvena() override;

  bool Create(const std::string& version, wxWindow* parent, const wxString& caption);

  wxPanel* panel = nullptr;
  wxStaticText* nameText = nullptr;
  wxStaticText* suffixText = nullptr;
  wxStaticText* majorText = nullptr;
  wxStaticText* versionText = nullptr;
  DeveloperToolsClicks clicks;

  // The click handler, for tests that cannot hold keys down.
  void onPanelClick(bool control, bool shift);

private:
  void buildControls();
  void onLeftUp(wxMouseEvent& event);

  wxGenericNotificationMessage* fallbackNotice_ = nullptr;
};

} // namespace tvx::ui::wx
