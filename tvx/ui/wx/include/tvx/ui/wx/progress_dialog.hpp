#pragma once

// The caption-less dark window that shows the progress of a long operation
// run on the GUI thread. It repaints and lets the toolkit handle pending
// paint and user-interface events at most every 300 ms, and only when the
// text or the bar changed. A report that changes neither costs a comparison
// of its text as it came; the toolkit's controls are set only when the
// window repaints. Never modal; the caller shows it.

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
// After the dialog: it uses wxWindow without declaring it.
#include <wx/appprogress.h>

#include "tvx/ui/wx/repaint_pace.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tvx::ui::wx {

class ProgressDialog : public wxDialog {
public:
  // Nanoseconds of a steady clock; tests pass one they move by hand.
  using SteadyClock = RepaintPace::SteadyClock;

  static constexpr int range = 500;
  static constexpr std::int64_t repaintIntervalNs = 300'000'000;

  ProgressDialog(const wxString& title, wxWindow* parent, SteadyClock clock = {});
  ~ProgressDialog() override;

  // fraction from 0 to 1; text UTF-8.
  void update(double fraction, std::string_view text);

  // The last value and text reported, shown or waiting for the next repaint.
  int value() const { return value_; }
  wxString text() const { return wxString::FromUTF8(text_); }
  // Where the bar is drawn: the hidden gauge's place in the layout.
  wxRect barRect() const { return gauge->GetRect(); }
  // Repaints made by update (tests).
  int repaints() const { return repaints_; }

private:
  void onPaint(wxPaintEvent& event);
  // Sets the controls to what was reported, repaints and yields.
  void repaintNow();

  wxGauge* gauge = nullptr;
  wxStaticText* label = nullptr;
  std::unique_ptr<wxAppProgressIndicator> taskBarProgress;
  RepaintPace pace_;
  int value_ = 0;
  std::string text_;
  int repaints_ = 0;
};

} // namespace tvx::ui::wx
