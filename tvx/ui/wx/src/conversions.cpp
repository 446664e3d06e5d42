/*
 * Translates colours, dates and fonts between the application's value types and their wxWidgets
 * counterparts. Fonts take the longest path: one that carries a Windows font description is built
 * from it and kept in a process-wide deque, while the others come from wxWidgets' shared font
 * list. The way back searches the same deque to restore the description, so both font conversions
 * depend on that state and belong on one thread.
 */
#include "tvx/ui/wx/conversions.hpp"

#include "tvx/render/cairo/platform/msw_font_description.hpp"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cmath>
#include <deque>
#include <string>

namespace tvx::ui::wx {
namespace {

unsigned char colour_byte(float channel) {
  // Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The mask keeps the low eight
  // bits, so a channel outside 0 to 1 wraps instead of saturating: 1.2 gives 306 and then 50.
  return static_cast<unsigned char>(static_cast<long>(std::lround(channel * 255.0f)) & 0xff);
}

wxFontFamily toolkit_family(FontFamily family) {
  switch (family) {
  case FontFamily::Roman: return wxFONTFAMILY_ROMAN;
  case FontFamily::Modern: return wxFONTFAMILY_MODERN;
  case FontFamily::Script: return wxFONTFAMILY_SCRIPT;
  case FontFamily::Decorative: return wxFONTFAMILY_DECORATIVE;
  case FontFamily::Swiss: break;
  }
  // Swiss leaves the switch to land here, and so does a value outside the enumeration.
  return wxFONTFAMILY_SWISS;
}

FontFamily model_family(wxFontFamily family) {
  switch (family) {
  case wxFONTFAMILY_ROMAN: return FontFamily::Roman;
  // Teletype folds into Modern, so a teletype font returns from a round trip as
  // wxFONTFAMILY_MODERN.
  case wxFONTFAMILY_MODERN:
  case wxFONTFAMILY_TELETYPE: return FontFamily::Modern;
  case wxFONTFAMILY_SCRIPT: return FontFamily::Script;
  case wxFONTFAMILY_DECORATIVE: return FontFamily::Decorative;
  default: return FontFamily::Swiss;
  }
}

int toolkit_weight(FontWeight weight) {
  const int value = static_cast<int>(weight);
  // Value 3 gives 400 and value 9 gives 1000; anything outside 0 to 9 falls back to 400.
  return value >= 0 && value <= 9 ? (value + 1) * 100 : 400;
}

// 100 … 1000 to thin … extra heavy, to the nearest hundred.
FontWeight model_weight(int numeric) {
  // 449 gives step 4 and 450 gives step 5. Clamping before the cast keeps extreme numbers within
  // the ten weights, and subtracting one undoes the offset added by toolkit_weight.
  const int step = std::clamp((numeric + 50) / 100, 1, 10);
  return static_cast<FontWeight>(step - 1);
}

wxFontStyle toolkit_style(FontStyle style) {
  switch (style) {
  case FontStyle::Italic: return wxFONTSTYLE_ITALIC;
  case FontStyle::Slant: return wxFONTSTYLE_SLANT;
  case FontStyle::Normal: break;
  }
  return wxFONTSTYLE_NORMAL;
}

FontStyle model_style(wxFontStyle style) {
  switch (style) {
  case wxFONTSTYLE_ITALIC: return FontStyle::Italic;
  case wxFONTSTYLE_SLANT: return FontStyle::Slant;
  default: return FontStyle::Normal;
  }
}

struct DescribedFont {
  std::string_view description; // interned, lives for the process
  wxFont font;
};

// Entries never move (deque growth keeps them in place): references to the
// fonts stay valid.
std::deque<DescribedFont>& described_fonts() {
  static std::deque<DescribedFont> fonts;
  return fonts;
}

// The toolkit's list owns the font, so the returned reference outlives this call. wxNORMAL_FONT
// stands in when no font could be made.
const wxFont& shared_list_font(const Font& font) {
  wxFont* made = wxTheFontList->FindOrCreateFont(
      wxFontInfo(font.points())
          .Family(toolkit_family(font.family()))
          .Style(toolkit_style(font.style()))
          .Weight(toolkit_weight(font.weight()))
          .Underlined(font.underline())
          .FaceName(wxString::FromUTF8(font.face().data(), font.face().size()))
          .Encoding(wxFONTENCODING_DEFAULT));
  if (made != nullptr) {
    return *made;
  }
  return *wxNORMAL_FONT;
}

} // namespace

wxColour to_wxColour(const Color& color) {
  return wxColour(colour_byte(color.red), colour_byte(color.green), colour_byte(color.blue), colour_byte(color.alpha));
}

Color to_color(const wxColour& colour) {
  // An invalid colour has no channels to read and becomes opaque black.
  if (!colour.IsOk()) {
    return Color{0.0f, 0.0f, 0.0f, 1.0f};
  }
  return Color{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, colour.Alpha() / 255.0f};
}

DateTime to_ptime(const wxDateTime& time) {
  if (!time.IsValid()) {
    return DateTime(boost::posix_time::not_a_date_time);
  }
  const wxDateTime::Tm tm = time.GetTm(wxDateTime::Local);
  // wxDateTime counts months from 0 and Boost from 1, hence the added one. The result stops at
  // whole seconds.
  const boost::gregorian::date day(static_cast<unsigned short>(tm.year),
                                   static_cast<unsigned short>(static_cast<int>(tm.mon) + 1),
                                   static_cast<unsigned short>(tm.mday));
  return DateTime(day, boost::posix_time::hours(tm.hour) + boost::posix_time::minutes(tm.min) +
                           boost::posix_time::seconds(tm.sec));
}

wxDateTime to_wxDateTime(const DateTime& time) {
  // Boost's not-a-date and infinite values all turn into an invalid wxDateTime.
  if (time.is_special()) {
    return wxDateTime();
  }
  const boost::gregorian::date day = time.date();
  const std::int64_t micros = time.time_of_day().total_microseconds();
  // For 13:45:30.5 there are 49,530,500,000 microseconds: the divisions give hour 13, 825 % 60 =
  // 45 minutes and 49,530 % 60 = 30 seconds. The half second is dropped.
  const auto hour = static_cast<wxDateTime::wxDateTime_t>(micros / 3'600'000'000LL);
  const auto minute = static_cast<wxDateTime::wxDateTime_t>(micros / 60'000'000LL % 60);
  const auto second = static_cast<wxDateTime::wxDateTime_t>(micros / 1'000'000LL % 60);
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day.day()),
                    static_cast<wxDateTime::Month>(day.month() - 1), static_cast<int>(day.year()), hour, minute,
                    second, 0);
}

const wxFont& to_wxFont(const Font& font) {
  const std::optional<std::string_view>& description = font.mswDescription();
  if (!description || description->empty()) {
    return shared_list_font(font);
  }
  for (const DescribedFont& entry : described_fonts()) {
    if (entry.description == *description) {
      return entry.font;
    }
  }
  const render::cairo::MswFontDescriptionParse parsed = render::cairo::parse_msw_font_description(*description);
  // A description that does not parse, or names no face, is not cached; the plain attributes of
  // the font decide instead.
  if (!parsed.description || parsed.description->faceName.empty()) {
    return shared_list_font(font);
  }
  const render::cairo::MswFontDescription& d = *parsed.description;
  // Size and family come from the Font, while face, weight, italic and underline come from the
  // description. A weight of 0 or less means 400 here.
  wxFont made(wxFontInfo(font.points())
                  .FaceName(wxString::FromUTF8(d.faceName))
                  .Family(toolkit_family(font.family()))
                  .Weight(d.weight > 0 ? std::clamp(d.weight, 1, 1000) : 400)
                  .Style(d.italic != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL)
                  .Underlined(d.underline != 0));
  if (!made.IsOk()) {
    return shared_list_font(font);
  }
  // The description is interned because the entry keeps only a view, which must outlive the Font
  // passed in.
  described_fonts().push_back(DescribedFont{intern_font_description(*description), made});
  return described_fonts().back().font;
}

Font to_font(const wxFont& font) {
  const std::string face = font.GetFaceName().utf8_string();
  Font result(face, font.GetPointSize(), model_family(font.GetFamily()),
              model_weight(font.GetNumericWeight()), model_style(font.GetStyle()), font.GetUnderlined());
  // A wxFont has no room for the description, so it is recovered by finding an equal font that
  // to_wxFont cached earlier. Without a match the result simply carries none.
  for (const DescribedFont& entry : described_fonts()) {
    if (entry.font == font) {
      result.setMswDescription(entry.description);
      break;
    }
  }
  return result;
}

} // namespace tvx::ui::wx
