// The Help commands of the main frame (the project view forwards its own).

#include "tvx/app/help_book.hpp"
#include "tvx/app/main_help_commands.hpp"
#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/app/send_feedback.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/resources_directory.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/dialogs/about_tarvena.hpp"

#include <wx/dialog.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <fmt/core.h>

#include <fstream>
#include <sstream>

namespace tvx::app {
namespace {

// Keeps letters, digits and "-._~" and writes every other byte as a percent sign with two hex
// digits: a space becomes "%20", and an "é" in UTF-8 becomes "%C3%A9". The ranges are spelled out,
// so the result does not depend on the locale.
std::string help_percent_encoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 would be negative; the cast makes it 195 before it
    // is compared and formatted.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += fmt::format("%{:02X}", byte);
    }
  }
  return out;
}

std::filesystem::path help_application_directory() {
  return application_directory_of(std::filesystem::path(wxStandardPaths::Get().GetExecutablePath().utf8_string()));
}

std::string help_version_text() {
  const std::filesystem::path executable(wxStandardPaths::Get().GetExecutablePath().utf8_string());
  const app_utilities::Version version = app_utilities::get_file_version(executable).value_or(app_utilities::Version{});
  return fmt::format("{}.{}.{}.{}", version.major, version.minor, version.build, version.revision);
}

// Opens a page of the web site, or says that no address is set.
void open_help_web_page(wxWindow* parent, HelpWebPage page, bool escape) {
  const std::string address =
      help_web_address(page, get_config_or(config_keys::web_base_url), help_version_text());
  if (address.empty()) {
    wxMessageBox("No web address is configured.", "Tarvena", wxOK | wxICON_INFORMATION, parent);
    return;
  }
  // The flag decides whether the finished address passes through escaped_browser_address or is
  // handed over as it stands.
  ui::wx::launch_browser(escape ? ui::wx::escaped_browser_address(address) : wxString::FromUTF8(address));
}

// The folder is not tested beforehand; the launcher's false result is what brings up the box.
void show_help_folder(wxWindow* parent, const std::filesystem::path& folder, const char* caption) {
  if (!platform::open_with_default_app(folder)) {
    wxMessageBox(wxString::Format("The folder \"%s\" does not exist.", wxString::FromUTF8(folder.string())), caption,
                 wxOK | wxICON_INFORMATION, parent);
  }
}

} // namespace

// The parts are joined without a separator, so the base address must end in a slash. For a base
// ending in "/", the changelog address ends in "/changelog/". An empty base gives an empty result,
// which open_help_web_page takes as not configured. Only the update page uses the version.
std::string help_web_address(HelpWebPage page, std::string_view base_url, std::string_view version) {
  if (base_url.empty()) {
    return {};
  }
  std::string address(base_url);
  switch (page) {
  case HelpWebPage::CheckForUpdates:
    return address + "downloads/update?version=" + help_percent_encoded(version);
  case HelpWebPage::Changelog:
    return address + "changelog/";
  case HelpWebPage::ContactSupport:
    return address + "support/";
  case HelpWebPage::Website:
    break;
  }
  return address;
}

// Failures come back as text instead of an exception, so the dialog can show the result in its
// text box whatever happened. With the error_code overload, a path that cannot be examined also
// counts as not found.
std::string additional_licenses_text(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return "Could not find additional licenses file";
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return "Could not open additional licenses file";
  }
  std::ostringstream text;
  // For an empty file this insertion sets the fail bit on the string stream, but str() still
  // returns an empty text.
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path additional_licenses_file(const std::filesystem::path& application_directory) {
  return resources_directory(application_directory) / "legal" / "license.txt";
}

void MainTarvenaFrame::onHelpContents(wxCommandEvent&) {
  TarvenaApp* app = tarvena_app();
  // show_help_page returns false for a null book, so a missing application object and a missing
  // help book both lead to the same message. Passing no topic opens the contents.
  if (!show_help_page(app != nullptr ? app->helpController() : nullptr, std::nullopt)) {
    tell_help_book_missing(this);
  }
}

void MainTarvenaFrame::onHelpCheckForUpdates(wxCommandEvent&) {
  open_help_web_page(this, HelpWebPage::CheckForUpdates, true);
}
void MainTarvenaFrame::onHelpChangelog(wxCommandEvent&) { open_help_web_page(this, HelpWebPage::Changelog, true); }
void MainTarvenaFrame::onHelpContactSupport(wxCommandEvent&) {
  open_help_web_page(this, HelpWebPage::ContactSupport, false);
}
void MainTarvenaFrame::onHelpWebsite(wxCommandEvent&) { open_help_web_page(this, HelpWebPage::Website, false); }

void MainTarvenaFrame::onHelpShowSamples(wxCommandEvent&) {
  show_help_folder(this, samples_directory(help_application_directory()), "Show Samples");
}

void MainTarvenaFrame::onHelpShowAutoSaves(wxCommandEvent&) {
  const std::string folder(get_config_or(config_keys::autosave_path));
  // Tested here because an empty setting is no folder at all; without the test the launcher would
  // be handed an empty path.
  if (folder.empty()) {
    wxMessageBox("No auto-save folder is configured.", "Show Auto-Saves", wxOK | wxICON_INFORMATION, this);
    return;
  }
  show_help_folder(this, folder, "Show Auto-Saves");
}

void MainTarvenaFrame::onHelpSendFeedback(wxCommandEvent&) { run_send_feedback_command(this); }

void MainTarvenaFrame::onHelpAdditionalLicenses(wxCommandEvent&) {
  wxDialog dialog(this, wxID_OK, "Additional Licenses", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  // The dialog owns the sizer once SetSizer is called, and the text control as its child, so
  // neither is deleted here.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxTextCtrl(&dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(600, 500)),
                              wxTE_MULTILINE | wxTE_READONLY);
  wxFont font = text->GetFont();
  // The fractional size avoids rounding: 12 points become 10, and 9 become 7.5.
  font.SetFractionalPointSize(font.GetFractionalPointSize() / 1.2);
  text->SetFont(font);
  // The file has to be UTF-8, since FromUTF8 gives an empty string for invalid input.
  text->SetValue(wxString::FromUTF8(additional_licenses_text(additional_licenses_file(help_application_directory()))));
  sizer->Add(text, 1, wxEXPAND | wxALL, FromDIP(5));
  dialog.SetSizer(sizer);
  dialog.Layout();
  // Fit sizes the dialog around its contents, about 610 by 510 at standard resolution: the 600 by
  // 500 text area and a 5-pixel border on each side.
  sizer->Fit(&dialog);
  dialog.ShowModal();
}

void MainTarvenaFrame::onHelpAbout(wxCommandEvent&) {
  tvx::ui::wx::AboutTarvena dialog(help_version_text(), this, "About Tarvena");
  dialog.SetSize(FromDIP(wxSize(475, 325)));
  dialog.ShowModal();
}

} // namespace tvx::app
