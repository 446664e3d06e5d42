#pragma once

// The caption-less dark window that shows the progress of a long operation
// run on the GUI thread. It repaints and lets the toolkit handle pending
// paint and user-interface events at most every 300 ms, and only when the
// text or the bar changed. Never modal; the caller shows it.

#include <wx/appprogress.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tvx::ui::wx {

class ProgressDialog : public wxDialog {
public:
  // Nanoseconds of a steady clock; tests pass one they move by hand.
  using SteadyClock = std::function<std::int64_t()>;

  static constexpr int range = 500;
  static constexpr std::int64_t repaintIntervalNs = 300'000'000;

  ProgressDialog(const wxString& title, wxWindow* parent, SteadyClock clock = {});
  ~ProgressDialog() override;

  // fraction from 0 to 1; text UTF-8.
  void update(double fraction, std::string_view text);

  int value() const { return gauge->GetValue(); }
  wxString text() const { return label->GetLabelText(); }
  // Where the bar is drawn: the hidden gauge's place in the layout.
  wxRect barRect() const { return gauge->GetRect(); }
  // Repaints made by update (tests).
  int repaints() const { return repaints_; }

private:
  void onPaint(wxPaintEvent& event);

  wxGauge* gauge = nullptr;
  wxStaticText* label = nullptr;
  std::unique_ptr<wxAppProgressIndicator> taskBarProgress;
  SteadyClock clock_;
  std::int64_t lastRepaint = 0;
  int repaints_ = 0;
};

} // namespace tvx::ui::wx
