/*
 * Writes a date format as one element with six attributes and reads it back. Reading insists that
 * all six are present, but an unknown order or month keyword only leaves that property at
 * DateFormat's default.
 */
#include "tvx/convert/project_file/date_format_element.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <array>

namespace tvx {

void write_date_format(ProjectXmlPrinter& printer, const DateFormat& format) {
  // The scope keeps the element open until the function returns, so the attributes have to be
  // written while it exists.
  XmlElementScope element(printer, tqd::date_format);
  printer.attribute(tqd::order, date_order_keyword(format.order()));
  printer.attribute(tqd::military, format.military());
  printer.attribute(tqd::date_separator, format.dateSeparator());
  printer.attribute(tqd::time_separator, format.timeSeparator());
  printer.attribute(tqd::full_year, format.fullYear());
  printer.attribute(tqd::month_format, month_format_keyword(format.monthFormat()));
}

std::optional<DateFormat> read_date_format(const tinyxml2::XMLElement& layout_element) {
  const tinyxml2::XMLElement* element = child_or_legacy(layout_element, tqd::date_format, tqd::dateformat);
  if (!element) {
    TVX_LOG_ERROR("Could not deserialize DateFormat, no element");
    return std::nullopt;
  }
  // The positions here fix the indexes used below, from texts[0] for the order to texts[5] for the
  // month format, so names and uses must change together.
  constexpr std::array<const char*, 6> names{"order",     "military", "date_separator", "time_separator",
                                             "full_year", "month_format"};
  std::array<std::string_view, 6> texts;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto text = attribute_text(*element, names[i]);
    // One missing attribute rejects the whole format, before any property has been set.
    if (!text) {
      TVX_LOG_ERROR("Could not deserialize DateFormat, missing attributes");
      return std::nullopt;
    }
    texts[i] = *text;
  }
  DateFormat format;
  if (const auto order = date_order_from_keyword(texts[0])) {
    format.setOrder(*order);
  }
  format.setMilitary(is_not_false(texts[1]));
  format.setDateSeparator(std::string(texts[2]));
  format.setTimeSeparator(std::string(texts[3]));
  format.setFullYear(is_not_false(texts[4]));
  if (const auto month = month_format_from_keyword(texts[5])) {
    format.setMonthFormat(*month);
  }
  return format;
}

} // namespace tvx
