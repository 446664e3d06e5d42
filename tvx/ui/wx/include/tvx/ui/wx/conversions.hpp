#pragma once

// Conversions between the model's colours, times and fonts and the
// toolkit's. GUI thread only.

#include "tvx/core/format/font.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/color.hpp"

class wxColour;
class wxDateTime;
class wxFont;

namespace tvx::ui::wx {

// Each channel × 255, rounded half away from zero (not clamped).
wxColour to_wxColour(const Color& color);
// Bytes ÷ 255; an unset colour is opaque black.
Color to_color(const wxColour& colour);

// Local time, whole seconds; an invalid time is not-a-date-time. Years
// outside 1400 to 9999 throw the date library's out_of_range error.
DateTime to_ptime(const wxDateTime& time);
// Local time, whole seconds; not-a-date-time gives an invalid time.
wxDateTime to_wxDateTime(const DateTime& time);

// A font stored with a Windows description is made from the parsed
// description (face, weight, italic, underline; the size from the font's
// points) and kept in a process-wide cache keyed by that text; any other
// font comes from the toolkit's shared font list. The reference stays
// valid until the process ends.
const wxFont& to_wxFont(const Font& font);
// Family, weight (the toolkit's 100 … 1000 as thin … extra heavy), style,
// points and face. The toolkit's own description is never stored as the
// Windows description: a font made by to_wxFont from one gets that text
// back, others get none.
Font to_font(const wxFont& font);

} // namespace tvx::ui::wx
