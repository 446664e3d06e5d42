#include "tvx/core/layout/page_settings.hpp"

#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/base64.hpp"
#include "tvx/core/utilities/clock.hpp"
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

constexpr std::array<std::string_view, 5> anchor_names{"Project Start", "Project Finish", "Data Date", "Today",
                                                       "Custom"};
constexpr std::array<std::string_view, 2> footer_location_names{"bottom", "right"};
constexpr std::array<std::string_view, 4> footer_pages_names{"all pages", "first page", "last page", "no pages"};

constexpr const char* date_time_format = "%a, %d %b %Y %H:%M:%S";

boost::posix_time::ptime today_midnight() { return boost::posix_time::ptime(local_today()); }

// The attribute's text, or null.
const char* attribute(const tinyxml2::XMLElement& element, const char* name) { return element.Attribute(name); }

// The text of the first attribute present, or null.
const char* either(const tinyxml2::XMLElement& element, const char* name, const char* older) {
  const char* text = element.Attribute(name);
  return text ? text : element.Attribute(older);
}

// An optional sign and decimal digits, nothing else, within 32 bits.
std::int32_t integer_of(std::string_view text, std::string_view what) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') {
      digits = {};
    }
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    throw std::invalid_argument(fmt::format("page layout: {} '{}' is not an integer", what, text));
  }
  return value;
}

template <class Enum, std::size_t N>
std::string_view stored_name(const std::array<std::string_view, N>& names, Enum value) {
  const std::string_view* name = enum_table_row(names, value);
  return name ? *name : std::string_view();
}

// A known name in any letter case, else the integer the text is.
template <class Enum, std::size_t N>
Enum choice_of(const std::array<std::string_view, N>& names, std::string_view text, std::string_view what) {
  if (const auto found = enum_table_find<Enum>(
          names, [text](std::string_view name) { return boost::algorithm::iequals(name, text); })) {
    return *found;
  }
  return static_cast<Enum>(integer_of(text, what));
}

void read_anchor(const tinyxml2::XMLElement& element, const char* older, const char* name, const char* customName,
                 PrintRangeAnchor& anchor, boost::posix_time::ptime& custom) {
  if (const char* date = attribute(element, older)) {
    anchor = PrintRangeAnchor::Custom;
    custom = page_settings_date_from_text(date);
    return;
  }
  const char* text = attribute(element, name);
  anchor = print_range_anchor_from_name(text ? text : "");
  if (anchor == PrintRangeAnchor::Custom) {
    const char* date = attribute(element, customName);
    custom = page_settings_date_from_text(date ? date : "");
  }
}

std::string owned_text(std::string_view text) { return std::string(text); }

} // namespace

std::string_view print_range_anchor_name(PrintRangeAnchor anchor) {
  const std::string_view* name = enum_table_row(anchor_names, anchor);
  return name ? *name : anchor_names[1];
}

PrintRangeAnchor print_range_anchor_from_name(std::string_view name) {
  const std::optional<PrintRangeAnchor> anchor =
      enum_table_find<PrintRangeAnchor>(anchor_names, [name](std::string_view row) { return row == name; });
  return anchor.value_or(PrintRangeAnchor::Custom);
}

std::string page_settings_date_text(const boost::posix_time::ptime& time) {
  std::ostringstream stream;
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
    return stream.fail() ? boost::posix_time::ptime(boost::date_time::not_a_date_time) : time;
  } catch (const std::exception&) {
    return boost::posix_time::ptime(boost::date_time::not_a_date_time);
  }
}

PageSettings::PageSettings()
    : custom_start(today_midnight()), custom_finish(today_midnight()), second_logo_image(default_logo_image()) {}

boost::posix_time::ptime PageSettings::rangeStart(const Storepoint& storepoint) const {
  switch (range_start) {
  case PrintRangeAnchor::ProjectStart:
    return storepoint.getStartDate();
  case PrintRangeAnchor::DataDate:
    return storepoint.getDataDate();
  case PrintRangeAnchor::Today:
    return today_midnight();
  default:
    return custom_start;
  }
}

boost::posix_time::ptime PageSettings::rangeFinish(const Storepoint& storepoint) const {
  switch (range_finish) {
  case PrintRangeAnchor::ProjectFinish:
    return storepoint_finish(storepoint);
  case PrintRangeAnchor::DataDate:
    return storepoint.getDataDate();
  case PrintRangeAnchor::Today:
    return today_midnight();
  default:
    return custom_finish;
  }
}

void PageSettings::serialize(tinyxml2::XMLElement& layout) const {
  tinyxml2::XMLElement* element = layout.GetDocument()->NewElement("page_layout");
  element->SetAttribute("range_start", owned_text(print_range_anchor_name(range_start)).c_str());
  element->SetAttribute("range_finish", owned_text(print_range_anchor_name(range_finish)).c_str());
  if (range_start == PrintRangeAnchor::Custom) {
    element->SetAttribute("custom_start_date", page_settings_date_text(custom_start).c_str());
  }
  if (range_finish == PrintRangeAnchor::Custom) {
    element->SetAttribute("custom_finish_date", page_settings_date_text(custom_finish).c_str());
  }
  element->SetAttribute("fit_pages", fit_pages);
  element->SetAttribute("user_scale", user_scale);
  element->SetAttribute("buffer", buffer);
  element->SetAttribute("footer_location", owned_text(stored_name(footer_location_names, footer_location)).c_str());
  element->SetAttribute("footer_pages", owned_text(stored_name(footer_pages_names, footer_pages)).c_str());
  element->SetAttribute("description", description.c_str());
  serializeAttributeFont(*element, "description_font", description_font);
  element->SetAttribute("description_foreground", color_to_str(description_color).c_str());
  element->SetAttribute("description_horizontal_align", owned_text(halign_name(description_horizontal_align)).c_str());
  element->SetAttribute("description_vertical_align", owned_text(valign_name(description_vertical_align)).c_str());

  const auto write_logo = [element](int id, const std::string& path, const std::vector<std::uint8_t>& image) {
    if (path.empty()) {
      return;
    }
    tinyxml2::XMLElement* logo = element->InsertNewChildElement("logo");
    logo->SetAttribute("id", id);
    logo->SetAttribute("original_path", path.c_str());
    if (!image.empty() && path != "default") {
      logo->SetAttribute("content-length", static_cast<std::int64_t>(image.size()));
      std::string text;
      base64_encode(image, text);
      logo->SetText(text.c_str());
    }
  };
  write_logo(1, first_logo_path, first_logo_image);
  write_logo(2, second_logo_path, second_logo_image);

  element->SetAttribute("show_start_date", show_start_date);
  element->SetAttribute("show_finish_date", show_finish_date);
  element->SetAttribute("show_data_date", show_data_date);
  element->SetAttribute("show_run_date", show_run_date);
  element->SetAttribute("show_filename", show_file_name);
  layout.InsertEndChild(element);
}

void PageSettings::deserialize(const tinyxml2::XMLElement& layout) {
  const tinyxml2::XMLElement* element = layout.FirstChildElement("page_layout");
  if (element == nullptr) {
    element = layout.FirstChildElement("pagelayout");
  }
  if (element == nullptr) {
    return;
  }
  read_anchor(*element, "start", "range_start", "custom_start_date", range_start, custom_start);
  read_anchor(*element, "finish", "range_finish", "custom_finish_date", range_finish, custom_finish);

  const char* fit = either(*element, "fit_pages", "fitpages");
  fit_pages = integer_of(fit ? fit : "1", "fit_pages");
  if (const char* scale = either(*element, "user_scale", "userscale")) {
    user_scale = integer_of(scale, "user_scale");
  }
  if (const char* days = attribute(*element, "buffer")) {
    buffer = integer_of(days, "buffer");
  }
  const char* location = either(*element, "footer_location", "footerlocation");
  footer_location = choice_of<FooterLocation>(footer_location_names, location ? location : "", "footer_location");
  const char* pages = either(*element, "footer_pages", "footerpages");
  footer_pages = choice_of<FooterPages>(footer_pages_names, pages ? pages : "", "footer_pages");

  second_logo_path.clear();
  second_logo_image.clear();

  const char* text = attribute(*element, "description");
  description = text ? text : "";
  if (attribute(*element, "description_font") != nullptr) {
    description_font = deserializeAttributeFont(*element, "description_font");
  }
  if (const char* colour = attribute(*element, "description_foreground")) {
    description_color = color_from_str(colour).value_or(Color{0.0f, 0.0f, 0.0f, 1.0f});
  }
  if (const char* align = attribute(*element, "description_horizontal_align")) {
    const std::optional<HAlign> read = halign_from_string(align);
    if (!read) {
      throw std::invalid_argument(fmt::format("page layout: '{}' is no horizontal alignment", align));
    }
    description_horizontal_align = *read;
  }
  if (const char* align = attribute(*element, "description_vertical_align")) {
    const std::optional<VAlign> read = valign_from_string(align);
    if (!read) {
      throw std::invalid_argument(fmt::format("page layout: '{}' is no vertical alignment", align));
    }
    description_vertical_align = *read;
  }

  for (const tinyxml2::XMLElement* logo = element->FirstChildElement("logo"); logo != nullptr;
       logo = logo->NextSiblingElement()) {
    int id = 0;
    if (logo->QueryIntAttribute("id", &id) != tinyxml2::XML_SUCCESS || id == 0) {
      continue;
    }
    std::string& path = id == 1 ? first_logo_path : second_logo_path;
    std::vector<std::uint8_t>& image = id == 1 ? first_logo_image : second_logo_image;
    if (const char* original = logo->Attribute("original_path")) {
      path = original;
    }
    std::int64_t length = 0;
    if (path == "default") {
      image = default_logo_image();
    } else if (logo->QueryInt64Attribute("content-length", &length) == tinyxml2::XML_SUCCESS) {
      image.clear();
      const char* content = logo->GetText();
      base64_decode(content ? content : "", image);
    }
  }

  element->QueryBoolAttribute("show_start_date", &show_start_date);
  element->QueryBoolAttribute("show_finish_date", &show_finish_date);
  element->QueryBoolAttribute("show_data_date", &show_data_date);
  element->QueryBoolAttribute("show_run_date", &show_run_date);
  element->QueryBoolAttribute("show_filename", &show_file_name);
}

} // namespace tvx
