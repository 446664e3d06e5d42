#pragma once

// Progress of a project-file load or save, handed to the caller's callback.

#include <functional>
#include <string_view>

namespace tvx {

// Calls the callback, when there is one, with the share done so far (0 to
// 1) and the text of the current step.
inline void report_progress(const std::function<void(double fraction, std::string_view text)>& progress,
                            double fraction, std::string_view text) {
  if (progress) {
    progress(fraction, text);
  }
}

} // namespace tvx
