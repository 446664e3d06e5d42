#include "tvx/ui/wx/progress_dialog.hpp"

#include "tvx/core/utilities/monotonic_clock.hpp"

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
      clock_(clock ? std::move(clock) : SteadyClock(&monotonic_ns)) {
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
  // Just over the interval ago, so the first change shows at once even on a
  // clock that has not moved since.
  lastRepaint = clock_() - repaintIntervalNs - 1;
}

ProgressDialog::~ProgressDialog() { taskBarProgress.reset(); }

void ProgressDialog::update(double fraction, std::string_view text) {
  bool changed = false;
  const wxString newText = wxString::FromUTF8(text.data(), text.size());
  if (newText != label->GetLabelText()) {
    label->SetLabelText(newText);
    changed = true;
  }
  const int value = static_cast<int>(std::lround(fraction * range));
  if (value != gauge->GetValue()) {
    // Setting one past and back makes native gauges skip their animation.
    gauge->SetRange(range + 1);
    gauge->SetValue(value + 1);
    gauge->SetValue(value);
    gauge->SetRange(range);
    taskBarProgress->SetValue(value);
    changed = true;
  }
  if (!changed) {
    return;
  }
  const std::int64_t now = clock_();
  if (now - lastRepaint <= repaintIntervalNs) {
    return;
  }
  Refresh();
  Update();
  // Paint and user-interface events only: timers and other work must not
  // run inside the operation (an auto-save tick meeting a half-loaded
  // document, say).
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
  }
  lastRepaint = now;
  ++repaints_;
}

void ProgressDialog::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(38, 38, 39)));
  dc.Clear();
  const wxRect bar = gauge->GetRect();
  const int barRange = gauge->GetRange() > 0 ? gauge->GetRange() : 1;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(185, 106, 56)));
  dc.DrawRectangle(bar.x, bar.y, gauge->GetValue() * bar.width / barRange, bar.height);
  const wxString text = label->GetLabelText();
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
