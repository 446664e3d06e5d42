/*
 * Keeps the latest scaled fraction and text in the share and reports them to the whole, followed
 * by the share's suffix if it has one.
 */
#include "tvx/convert/file_format/file_progress.hpp"

namespace tvx {

void FileProgress::tellWholeNow(Share& share, double scaled, std::string_view text) {
  share.text = std::string(text);
  share.fraction = scaled;
  if (share.suffix.empty()) {
    (*share.whole)(scaled, text);
  } else {
    (*share.whole)(scaled, share.text + share.suffix);
  }
}

} // namespace tvx
