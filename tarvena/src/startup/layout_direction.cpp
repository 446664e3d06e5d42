/*
 * Takes the layout direction from the current locale, except that "C" always gives left to right.
 */
#include "tvx/app/layout_direction.hpp"

#include <wx/uilocale.h>

namespace tvx::app {

wxLayoutDirection program_layout_direction() {
  const wxUILocale& locale = wxUILocale::GetCurrent();
  if (locale.GetName() == wxASCII_STR("C")) {
    return wxLayout_LeftToRight;
  }
  return locale.GetLayoutDirection();
}

} // namespace tvx::app
