#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <cmath>

namespace tvx::ui::wx {

ProgressDialog::ProgressDialog(const wxString& title, wxWindow* parent, SteadyClock clock)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0),
      pace_(repaintIntervalNs, std::move(clock)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  gauge = new wxGauge(this, wxID_ANY, range, wxDefaultPosition, wxSize(FromDIP(300), -1), wxGA_HORIZONTAL);
  label = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  sizer->Add(gauge, wxSizerFlags(0).Expand().Border(wxALL, 5).ReserveSpaceEvenIfHidden());
  sizer->Add(label, wxSizerFlags(0).CenterHorizontal().Border(wxALL, 5).ReserveSpaceEvenIfHidden());
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetSizerAndFit(sizer);
  Centre(wxBOTH);
  Bind(wxEVT_PAINT, &ProgressDialog::onPaint, this);
  gauge->Hide();
  label->Hide();
  taskBarProgress = std::make_unique<wxAppProgressIndicator>(this, range);
}

ProgressDialog::~ProgressDialog() { taskBarProgress.reset(); }

void ProgressDialog::update(double fraction, std::string_view text) {
  const int value = static_cast<int>(std::lround(fraction * range));
  const bool textChanged = text != text_;
  if (!textChanged && value == value_) {
    return;
  }
  value_ = value;
  if (textChanged) {
    text_.assign(text.data(), text.size());
  }
  // Otherwise the change shows with a later update (or a paint the system
  // asks for).
  if (pace_.due()) {
    repaintNow();
  }
}

void ProgressDialog::repaintNow() {
  const wxString shown = wxString::FromUTF8(text_);
  if (shown != label->GetLabelText()) {
    label->SetLabelText(shown);
  }
  // The gauge is never shown (the bar is painted): no animation to skip.
  gauge->SetValue(value_);
  taskBarProgress->SetValue(value_);
  Refresh();
  Update();
  // Paint and user-interface events only: timers and other work must not
  // run inside the operation (an auto-save tick meeting a half-loaded
  // document, say).
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
  }
  ++repaints_;
}

void ProgressDialog::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(38, 38, 39)));
  dc.Clear();
  // What was reported last, shown or not yet.
  const wxRect bar = gauge->GetRect();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(185, 106, 56)));
  dc.DrawRectangle(bar.x, bar.y, value_ * bar.width / range, bar.height);
  const wxString text = wxString::FromUTF8(text_);
  if (text.empty()) {
    return;
  }
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxColour(240, 240, 240));
  const wxSize extent = dc.GetTextExtent(text);
  const int x = client.x / 2 - extent.x / 2;
  const int y = client.y - (client.y - bar.y - bar.height) / 2 - extent.y / 2;
  dc.DrawText(text, x, y);
}

} // namespace tvx::ui::wx
