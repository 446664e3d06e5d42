#include "tvx/app/p3/p3_import_progress_dialog.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {

wxDEFINE_EVENT(EVT_ASYNC_P3_PROGRESS, AsyncP3ProgressEvent);

AsyncP3ProgressEvent::AsyncP3ProgressEvent(Action action)
    : wxEvent(0, EVT_ASYNC_P3_PROGRESS), action_(std::move(action)) {}

wxEvent* AsyncP3ProgressEvent::Clone() const { return new AsyncP3ProgressEvent(*this); }

long p3_progress_percent(double percent) {
  if (!(percent > 0)) {
    return 0;
  }
  return std::min(std::lround(percent), 100L);
}

P3ImportProgressDialog::P3ImportProgressDialog(wxWindow* parent, const std::vector<std::string>& projects)
    : wxDialog(parent, wxID_ANY, "Import Progress", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(500, 250), wxDV_ROW_LINES);
  list_->AppendProgressColumn("", wxDATAVIEW_CELL_INERT, 100, wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
  list_->AppendTextColumn("Project", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                          wxDATAVIEW_COL_RESIZABLE);
  list_->AppendTextColumn("Import Status", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                          wxDATAVIEW_COL_RESIZABLE);
  for (const std::string& project : projects) {
    wxVector<wxVariant> values;
    values.push_back(wxVariant(0L));
    values.push_back(wxVariant(wxString::FromUTF8(project)));
    values.push_back(wxVariant(wxString()));
    list_->AppendItem(values);
    rows_[project].index = static_cast<std::uint32_t>(list_->GetItemCount() - 1);
  }
  sizer->Add(list_, 1, wxEXPAND | wxALL, 5);
  okButton_ = new wxButton(this, wxID_OK, "OK");
  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(okButton_);
  buttons->Realize();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(sizer);
  Bind(wxEVT_CLOSE_WINDOW, &P3ImportProgressDialog::onClose, this);
  Bind(EVT_ASYNC_P3_PROGRESS, &P3ImportProgressDialog::onAsyncProgress, this);
  okButton_->Disable();
}

void P3ImportProgressDialog::setProgress(const std::string& project, double percent, const std::string& text) {
  RowProgress& shown = rows_.at(project);
  const long rounded = p3_progress_percent(percent);
  if (rounded == shown.percent && text == shown.text) {
    return;
  }
  shown.percent = rounded;
  shown.text = text;
  list_->EnsureVisible(list_->RowToItem(static_cast<int>(shown.index)));
  list_->SetValue(wxVariant(rounded), shown.index, 0);
  list_->SetValue(wxVariant(wxString::FromUTF8(text)), shown.index, 2);
  if (pace_.due()) {
    list_->Refresh(true);
    list_->Update();
  }
}

void P3ImportProgressDialog::setSucceeded(const std::string& project) {
  RowProgress& shown = rows_.at(project);
  shown.percent = 100;
  shown.text = "Success";
  list_->EnsureVisible(list_->RowToItem(static_cast<int>(shown.index)));
  list_->SetValue(wxVariant(100L), shown.index, 0);
  list_->SetValue(wxVariant(wxString::FromUTF8(shown.text)), shown.index, 2);
}

void P3ImportProgressDialog::setFailed(const std::string& project, const std::string& message) {
  RowProgress& shown = rows_.at(project);
  shown.text = "Failed: " + message;
  list_->EnsureVisible(list_->RowToItem(static_cast<int>(shown.index)));
  list_->SetValue(wxVariant(wxString::FromUTF8(shown.text)), shown.index, 2);
}

void P3ImportProgressDialog::setFinished() {
  finished_ = true;
  okButton_->Enable();
}

void P3ImportProgressDialog::post(P3ImportProgressDialog* dialog, AsyncP3ProgressEvent::Action action) {
  const AsyncP3ProgressEvent event(std::move(action));
  wxQueueEvent(dialog, event.Clone());
}

void P3ImportProgressDialog::onClose(wxCloseEvent& event) {
  if (event.CanVeto() && !finished_) {
    event.Veto();
    return;
  }
  event.Skip();
}

void P3ImportProgressDialog::onAsyncProgress(AsyncP3ProgressEvent& event) {
  if (event.action()) {
    event.action()(this);
  }
}

} // namespace tvx::app
