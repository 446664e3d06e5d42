#include "tvx/app/document_dialogs.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/export_sdef_dialog.hpp"
#include "tvx/ui/wx/dialogs/export_xer_dialog.hpp"
#include "tvx/ui/wx/dialogs/file_locked_dialog.hpp"
#include "tvx/ui/wx/dialogs/new_project.hpp"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>

namespace tvx::app {
namespace {

DocumentDialogs& installed_document_dialogs() {
  static DocumentDialogs dialogs = unattended_document_dialogs();
  return dialogs;
}

wxString dialog_text(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

const DocumentDialogs& document_dialogs() { return installed_document_dialogs(); }

void set_document_dialogs(DocumentDialogs dialogs) { installed_document_dialogs() = std::move(dialogs); }

DocumentDialogs unattended_document_dialogs() {
  DocumentDialogs dialogs;
  dialogs.prompts.lock = [](const std::string& owner, const std::string&) {
    TVX_LOG_INFO("Project locked by {}: not opened", owner);
    return LockAnswer::Cancel;
  };
  dialogs.prompts.message = [](std::string_view caption, std::string_view text) {
    TVX_LOG_INFO("{}: {}", caption, text);
  };
  dialogs.prompts.confirm = [](std::string_view caption, std::string_view text) {
    TVX_LOG_INFO("{}: {} (answered No)", caption, text);
    return false;
  };
  dialogs.exports.error = dialogs.prompts.message;
  dialogs.exports.confirm = dialogs.prompts.confirm;
  dialogs.exports.chooseFile = [](const ExportFileRequest&) { return std::optional<std::filesystem::path>{}; };
  dialogs.newProject = [](boost::gregorian::date today) {
    NewProjectChoice choice;
    choice.calendar = "5 Day";
    choice.start = today;
    return std::optional<NewProjectChoice>(choice);
  };
  return dialogs;
}

DocumentDialogs toolkit_document_dialogs(std::function<wxWindow*()> parent) {
  DocumentDialogs dialogs;
  dialogs.prompts.lock = [parent](const std::string& owner, const std::string& date) {
    ui::wx::FileLockedDialog dialog(parent());
    dialog.setOwnerText(wxString::FromUTF8(owner));
    dialog.setDateText(wxString::FromUTF8(date));
    dialog.Raise();
    switch (dialog.ShowModal()) {
    case wxID_OK:
      return LockAnswer::OpenReadOnly;
    case ui::wx::FileLockedDialog::removeLockId:
      return LockAnswer::RemoveLock;
    case wxID_CANCEL:
      return LockAnswer::Cancel;
    default:
      return LockAnswer::OpenAnyway;
    }
  };
  dialogs.prompts.yield = [] { wxSafeYield(nullptr, true); };
  dialogs.prompts.message = [parent](std::string_view caption, std::string_view text) {
    wxMessageBox(dialog_text(text), dialog_text(caption), wxOK | wxICON_EXCLAMATION, parent());
  };
  dialogs.prompts.confirm = [parent](std::string_view caption, std::string_view text) {
    return wxMessageBox(dialog_text(text), dialog_text(caption), wxOK | wxCANCEL | wxICON_EXCLAMATION, parent()) ==
           wxOK;
  };
  dialogs.exports.error = [parent](std::string_view caption, std::string_view text) {
    wxMessageBox(dialog_text(text), dialog_text(caption), wxOK | wxICON_ERROR, parent());
  };
  dialogs.exports.confirm = [parent](std::string_view caption, std::string_view text) {
    return wxMessageBox(dialog_text(text), dialog_text(caption), wxYES_NO | wxICON_QUESTION, parent()) == wxYES;
  };
  dialogs.exports.chooseFile = [parent](const ExportFileRequest& request) -> std::optional<std::filesystem::path> {
    wxFileDialog dialog(parent(), wxString::FromUTF8(request.title), wxString::FromUTF8(request.folder.string()),
                        wxString::FromUTF8(request.fileName), wxString::FromUTF8(request.wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return std::filesystem::path(dialog.GetPath().utf8_string());
  };
  dialogs.exports.xerOptions = [parent](const Project& project,
                                        const Storepoint& storepoint) -> std::optional<XerExportOptions> {
    ui::wx::ExportXerDialog dialog(&project, &storepoint, parent(), ui::wx::ExportXerDialog::dialogId, "Export XER",
                                   wxDefaultPosition, wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.getOptions();
  };
  // The dialog stores its values in the project's SDEF settings on OK.
  dialogs.exports.sdefOptions = [parent](Project& project, Layout* layout) {
    ui::wx::ExportSdefDialog dialog(&project, layout);
    dialog.Create(parent(), ui::wx::ExportSdefDialog::dialogId, "Export SDEF", wxDefaultPosition, wxSize(267, 185));
    return dialog.ShowModal() == wxID_OK;
  };
  dialogs.newProject = [parent](boost::gregorian::date today) -> std::optional<NewProjectChoice> {
    ui::wx::NewProject dialog(nullptr);
    dialog.setProjectStart(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(today.day()),
                                      static_cast<wxDateTime::Month>(today.month() - 1), static_cast<int>(today.year())));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return std::optional<NewProjectChoice>(dialog.values());
  };
  return dialogs;
}

} // namespace tvx::app
