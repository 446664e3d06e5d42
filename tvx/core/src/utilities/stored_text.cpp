/*
 * Tells whether text is free of NUL characters; the accepting form also logs an error that names
 * the refused text by the caller's label.
 */
#include "tvx/core/utilities/stored_text.hpp"

#include "tvx/core/utilities/log.hpp"

namespace tvx {

bool is_storable_text(std::string_view text) { return text.find('\0') == std::string_view::npos; }

bool accept_stored_text(std::string_view text, std::string_view what) {
  if (is_storable_text(text)) {
    return true;
  }
  TVX_LOG_ERROR("The {} holds a NUL character, which a project file cannot hold; the text is not changed", what);
  return false;
}

} // namespace tvx
