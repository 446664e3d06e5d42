/*
 * Writes the page settings of a layout as one child element and reads them back, including names
 * and spellings used by older files. Enum values travel as names, dates as formatted text and logo
 * images as base64. Optional values that are absent mostly leave the settings as they came in, so
 * the caller's starting values matter. Malformed integers, footer choices and alignments throw,
 * whereas a bad date becomes not_a_date_time and a bad colour black.
 */
#include "tvx/convert/project_file/page_settings_element.hpp"

#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/enum_table.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <tinyxml2.h>

#include <array>
#include <charconv>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace tvx {

namespace {

// Rows are found by enum value through the enum_table helpers, so the names must stay in the order
// of the enumerators.
constexpr std::array<std::string_view, 2> footer_location_names{"bottom", "right"};
constexpr std::array<std::string_view, 4> footer_pages_names{"all pages", "first page", "last page", "no pages"};

// Shared by writer and reader, which must agree on it. It holds whole seconds, so any fraction of
// a second is lost in the file.
constexpr const char* date_time_format = "%a, %d %b %Y %H:%M:%S";



// The attribute's text, or null.
const char* page_attribute(const tinyxml2::XMLElement& element, const char* name) { return element.Attribute(name); }

// The text of the first attribute present, or null.
const char* page_attribute_or_older(const tinyxml2::XMLElement& element, const char* name, const char* older) {
  const char* text = element.Attribute(name);
  // The current name wins when both are present.
  return text ? text : element.Attribute(older);
}

// An optional sign and decimal digits, nothing else, within 32 bits.
std::int32_t page_integer(std::string_view text, std::string_view what) {
  std::string_view digits = text;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is removed here: "+7"
  // reads as 7. Text such as "+-7" would then pass as -7, so it is emptied and refused below.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') {
      digits = {};
    }
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The comparison with the end refuses trailing characters: "12 " stops after two digits and
  // throws.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    throw std::invalid_argument(fmt::format("page layout: {} '{}' is not an integer", what, text));
  }
  return value;
}

template <class Enum, std::size_t N>
std::string_view page_choice_name(const std::array<std::string_view, N>& names, Enum value) {
  const std::string_view* name = enum_table_row(names, value);
  // A value without a row gives an empty name.
  return name ? *name : std::string_view();
}

// A known name in any letter case, else the integer the text is.
template <class Enum, std::size_t N>
Enum page_choice(const std::array<std::string_view, N>& names, std::string_view text, std::string_view what) {
  if (const auto found = enum_table_find<Enum>(
          names, [text](std::string_view name) { return boost::algorithm::iequals(name, text); })) {
    return *found;
  }
  // For the footer pages, "Last Page" is found by name, while "2" matches no name and is cast to
  // the enumerator of value 2. Text that is neither makes page_integer throw.
  return static_cast<Enum>(page_integer(text, what));
}

void read_page_anchor(const tinyxml2::XMLElement& element, const char* older, const char* name, const char* customName,
                 PrintRangeAnchor& anchor, boost::posix_time::ptime& custom) {
  // The older attribute holds a date directly, without an anchor name. When it is present it
  // implies a custom anchor, and the newer attributes are not looked at.
  if (const char* date = page_attribute(element, older)) {
    anchor = PrintRangeAnchor::Custom;
    custom = page_settings_date_from_text(date);
    return;
  }
  const char* text = page_attribute(element, name);
  anchor = print_range_anchor_from_name(text ? text : "");
  // For any other anchor the custom date is not read, and the settings keep the one they had. A
  // custom anchor without a date ends as not_a_date_time, since empty text cannot be parsed.
  if (anchor == PrintRangeAnchor::Custom) {
    const char* date = page_attribute(element, customName);
    custom = page_settings_date_from_text(date ? date : "");
  }
}

// SetAttribute needs a null-terminated string, which a string_view does not promise. The temporary
// lives until the call ends, and tinyxml2 keeps a copy of its own.
std::string page_owned_text(std::string_view text) { return std::string(text); }

} // namespace

std::string page_settings_date_text(const boost::posix_time::ptime& time) {
  std::ostringstream stream;
  // The locale takes ownership of the facet, so there is no matching delete. The classic locale
  // keeps day and month names in English whatever the global locale is.
  stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(date_time_format)));
  stream << time;
  return std::move(stream).str();
}

boost::posix_time::ptime page_settings_date_from_text(std::string_view text) {
  try {
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_input_facet(date_time_format)));
    boost::posix_time::ptime time(boost::date_time::not_a_date_time);
    stream >> time;
    // Callers see the same not_a_date_time for absent, malformed and out-of-range dates, whether
    // the stream failed or Boost threw.
    return stream.fail() ? boost::posix_time::ptime(boost::date_time::not_a_date_time) : time;
  } catch (const std::exception&) {
    return boost::posix_time::ptime(boost::date_time::not_a_date_time);
  }
}

void serialize_page_settings(const PageSettings& settings, tinyxml2::XMLElement& layout) {
  // The document owns the element from here on, but it is not part of the tree until it is
  // inserted into the layout at the end.
  tinyxml2::XMLElement* element = layout.GetDocument()->NewElement(tqd::page_layout);
  element->SetAttribute(tqd::range_start, page_owned_text(print_range_anchor_name(settings.range_start)).c_str());
  element->SetAttribute(tqd::range_finish, page_owned_text(print_range_anchor_name(settings.range_finish)).c_str());
  // The date goes out only with a custom anchor, matching read_page_anchor; a date kept beside
  // another anchor is not saved.
  if (settings.range_start == PrintRangeAnchor::Custom) {
    element->SetAttribute(tqd::custom_start_date, page_settings_date_text(settings.custom_start).c_str());
  }
  if (settings.range_finish == PrintRangeAnchor::Custom) {
    element->SetAttribute(tqd::custom_finish_date, page_settings_date_text(settings.custom_finish).c_str());
  }
  element->SetAttribute(tqd::fit_pages, settings.fit_pages);
  element->SetAttribute(tqd::user_scale, settings.user_scale);
  element->SetAttribute(tqd::buffer, settings.buffer);
  element->SetAttribute(tqd::footer_location,
                        page_owned_text(page_choice_name(footer_location_names, settings.footer_location)).c_str());
  element->SetAttribute(tqd::footer_pages,
                        page_owned_text(page_choice_name(footer_pages_names, settings.footer_pages)).c_str());
  element->SetAttribute(tqd::description, settings.description.c_str());
  serializeAttributeFont(*element, tqd::description_font, settings.description_font);
  element->SetAttribute(tqd::description_foreground, color_to_str(settings.description_color).c_str());
  element->SetAttribute(tqd::description_horizontal_align,
                        page_owned_text(halign_name(settings.description_horizontal_align)).c_str());
  element->SetAttribute(tqd::description_vertical_align,
                        page_owned_text(valign_name(settings.description_vertical_align)).c_str());

  const auto write_logo = [element](int id, const std::string& path, const std::vector<std::uint8_t>& image) {
    // A logo is identified by its path: without one nothing is written, even when there are image
    // bytes.
    if (path.empty()) {
      return;
    }
    tinyxml2::XMLElement* logo = element->InsertNewChildElement(tqd::logo);
    logo->SetAttribute(tqd::id, id);
    logo->SetAttribute(tqd::original_path, path.c_str());
    // For "default" the path alone is enough, because the reader fills in the built-in image.
    if (!image.empty() && path != "default") {
      // This is the size of the image before encoding, not of the text: 300 bytes are stored as
      // 300 here and as 400 base64 characters.
      logo->SetAttribute("content-length", static_cast<std::int64_t>(image.size()));
      std::string text;
      base64_encode(image, text);
      logo->SetText(text.c_str());
    }
  };
  write_logo(1, settings.first_logo_path, settings.first_logo_image);
  write_logo(2, settings.second_logo_path, settings.second_logo_image);

  element->SetAttribute(tqd::show_start_date, settings.show_start_date);
  element->SetAttribute(tqd::show_finish_date, settings.show_finish_date);
  element->SetAttribute(tqd::show_data_date, settings.show_data_date);
  element->SetAttribute(tqd::show_run_date, settings.show_run_date);
  element->SetAttribute(tqd::show_filename, settings.show_file_name);
  layout.InsertEndChild(element);
}

// The fields are set one after another, so an exception leaves those before it already changed.
void deserialize_page_settings(PageSettings& settings, const tinyxml2::XMLElement& layout) {
  const tinyxml2::XMLElement* element = layout.FirstChildElement(tqd::page_layout);
  if (element == nullptr) {
    element = layout.FirstChildElement(tqd::pagelayout);
  }
  // With neither spelling of the element present, the settings stay untouched.
  if (element == nullptr) {
    return;
  }
  read_page_anchor(*element, tqd::start, tqd::range_start, tqd::custom_start_date, settings.range_start,
                   settings.custom_start);
  read_page_anchor(*element, tqd::finish, tqd::range_finish, tqd::custom_finish_date, settings.range_finish,
                   settings.custom_finish);

  const char* fit = page_attribute_or_older(*element, tqd::fit_pages, tqd::fitpages);
  // An absent page count is set to 1, unlike the scale and buffer below, which keep the value they
  // came with.
  settings.fit_pages = page_integer(fit ? fit : "1", "fit_pages");
  if (const char* scale = page_attribute_or_older(*element, tqd::user_scale, tqd::userscale)) {
    settings.user_scale = page_integer(scale, "user_scale");
  }
  if (const char* days = page_attribute(*element, tqd::buffer)) {
    settings.buffer = page_integer(days, "buffer");
  }
  const char* location = page_attribute_or_older(*element, tqd::footer_location, tqd::footerlocation);
  // Both footer choices have to be present: an absent one is passed as empty text, which is
  // neither a name nor an integer, and page_choice throws.
  settings.footer_location =
      page_choice<FooterLocation>(footer_location_names, location ? location : "", "footer_location");
  const char* pages = page_attribute_or_older(*element, tqd::footer_pages, tqd::footerpages);
  settings.footer_pages = page_choice<FooterPages>(footer_pages_names, pages ? pages : "", "footer_pages");

  // Emptied before the logos are read, so a file without a second logo ends up with none. The
  // first logo is not emptied and keeps its earlier path and image when the file has no entry for
  // it.
  settings.second_logo_path.clear();
  settings.second_logo_image.clear();

  const char* text = page_attribute(*element, tqd::description);
  settings.description = text ? text : "";
  if (page_attribute(*element, tqd::description_font) != nullptr) {
    settings.description_font = deserializeAttributeFont(*element, tqd::description_font);
  }
  if (const char* colour = page_attribute(*element, tqd::description_foreground)) {
    // An unreadable colour becomes opaque black; an absent one leaves the colour alone.
    settings.description_color = color_from_str(colour).value_or(Color{0.0f, 0.0f, 0.0f, 1.0f});
  }
  if (const char* align = page_attribute(*element, tqd::description_horizontal_align)) {
    const std::optional<HAlign> read = halign_from_string(align);
    if (!read) {
      throw std::invalid_argument(fmt::format("page layout: '{}' is no horizontal alignment", align));
    }
    settings.description_horizontal_align = *read;
  }
  if (const char* align = page_attribute(*element, tqd::description_vertical_align)) {
    const std::optional<VAlign> read = valign_from_string(align);
    if (!read) {
      throw std::invalid_argument(fmt::format("page layout: '{}' is no vertical alignment", align));
    }
    settings.description_vertical_align = *read;
  }

  for (const tinyxml2::XMLElement* logo = element->FirstChildElement(tqd::logo); logo != nullptr;
       logo = logo->NextSiblingElement()) {
    int id = 0;
    if (logo->QueryIntAttribute(tqd::id, &id) != tinyxml2::XML_SUCCESS || id == 0) {
      continue;
    }
    // ID 1 is the first logo and any other number except 0 the second, so of several such entries
    // the last to set a field wins.
    std::string& path = id == 1 ? settings.first_logo_path : settings.second_logo_path;
    SharedBytes& image = id == 1 ? settings.first_logo_image : settings.second_logo_image;
    if (const char* original = logo->Attribute(tqd::original_path)) {
      path = original;
    }
    std::int64_t length = 0;
    // The path may also be the one the settings already held, when the entry has no path
    // attribute.
    if (path == "default") {
      image = default_logo_bytes();
    } else if (logo->QueryInt64Attribute("content-length", &length) == tinyxml2::XML_SUCCESS) {
      std::vector<std::uint8_t> decoded;
      const char* content = logo->GetText();
      base64_decode(content ? content : "", decoded);
      image = std::move(decoded);
    }
  }

  // tinyxml2 writes to the target only when the attribute is present and readable, so otherwise
  // each flag keeps its value.
  element->QueryBoolAttribute(tqd::show_start_date, &settings.show_start_date);
  element->QueryBoolAttribute(tqd::show_finish_date, &settings.show_finish_date);
  element->QueryBoolAttribute(tqd::show_data_date, &settings.show_data_date);
  element->QueryBoolAttribute(tqd::show_run_date, &settings.show_run_date);
  element->QueryBoolAttribute(tqd::show_filename, &settings.show_file_name);
}

} // namespace tvx
