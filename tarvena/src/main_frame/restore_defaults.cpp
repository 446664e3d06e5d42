// Help > Restore Application Defaults: the user settings file goes, and the
// program ends so that the next start runs with the defaults.

#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/msgdlg.h>

#include <exception>

namespace tvx::app {

void MainTarvenaFrame::OnHelpRestoreApplicationDefaults(wxCommandEvent&) {
  const wxString caption = "Restore application defaults";
  try {
    if (wxMessageBox("Are you sure you want to restore application defaults?\n\nAll projects will be closed and "
                     "Tarvena will be closed immediately following reset.",
                     caption, wxYES_NO) != wxYES) {
      return;
    }
    // The projects close first, each with its own question: a refusal keeps
    // them and the settings as they are.
    if (wxDocManager* manager = GetDocumentManager(); manager != nullptr && !manager->CloseDocuments(false)) {
      TVX_LOG_INFO("Restoring application defaults cancelled: a project stayed open");
      return;
    }
    if (!clear_config(user_data_directory() / user_settings_file_name)) {
      wxMessageBox("Could not clear user configuration data.", caption, wxOK | wxICON_ERROR);
      return;
    }
    wxMessageBox("User configuration data has been cleared. Application will now shut down.", caption, wxOK);
    Close(false);
  } catch (const std::exception& exception) {
    TVX_LOG_ERROR("{}", exception.what());
    wxMessageBox(wxString::FromUTF8(exception.what()), "Error", wxOK);
  }
}

} // namespace tvx::app
