#include "tvx/convert/project_file/project_xml_printer.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid_chars.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <stdexcept>

namespace tvx {
namespace {

// The replacement of a byte, or empty: in attribute values the five
// characters XML reserves there, in element text only '&', '<' and '>'
// (quotes stay as they are). A carriage return is written as a reference
// in both because the XML reader turns raw ones into line feeds.
std::string_view entity_of(char c, bool inAttribute) {
  switch (c) {
  case '"':
    return inAttribute ? "&quot;" : "";
  case '&':
    return "&amp;";
  case '\'':
    return inAttribute ? "&apos;" : "";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '\r':
    return "&#13;";
  default:
    return {};
  }
}

// The bytes entity_of may replace: the rest are copied as they are.
constexpr std::array<bool, 256> escape_candidates = [] {
  std::array<bool, 256> candidates{};
  for (const char c : {'"', '&', '\'', '<', '>', '\r', '\0'}) {
    candidates[static_cast<unsigned char>(c)] = true;
  }
  return candidates;
}();

} // namespace

void ProjectXmlPrinter::attribute(std::string_view name, const boost::uuids::uuid& value) {
  output_.appendAttribute(name, uuid_chars(value).view());
}

void ProjectXmlPrinter::attribute(std::string_view name, const boost::posix_time::ptime& time) {
  // A ptime is one tick count and its special values have counts of their
  // own, so equal bytes are equal values and different bytes different ones.
  static_assert(sizeof(boost::posix_time::ptime) == sizeof(std::uint64_t) &&
                std::is_trivially_copyable_v<boost::posix_time::ptime>);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &time, sizeof bits);
  RecentDate& slot = recentDates_[(bits * 0x9E3779B97F4A7C15ULL) >> 56];
  if (slot.text == nullptr || slot.bits != bits) {
    slot = RecentDate{bits, &cached_ptime_to_string(time)};
  }
  plainAttribute(name, *slot.text);
}

void ProjectXmlPrinter::plainAttribute(std::string_view name, std::string_view value) {
  output_.appendAttribute(name, value);
}

void ProjectXmlPrinter::declaration() { output_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void ProjectXmlPrinter::seal() {
  if (justOpened_) {
    output_.append('>');
    justOpened_ = false;
  }
}

void ProjectXmlPrinter::open(std::string_view name) {
  if (open_.size() + 1 >= readable_depth_limit && !output_.error()) {
    TVX_LOG_ERROR("Elements nested {} deep could not be read back; the file is not saved", open_.size() + 1);
    output_.fail(std::make_error_code(std::errc::value_too_large));
  }
  seal();
  output_.append('<');
  output_.append(name);
  open_.push_back(name);
  justOpened_ = true;
}

void ProjectXmlPrinter::attribute(std::string_view name, std::string_view value) {
  // Most values hold nothing to replace and go out in one run.
  if (std::none_of(value.begin(), value.end(),
                   [](char c) { return escape_candidates[static_cast<unsigned char>(c)]; })) {
    output_.appendAttribute(name, value);
    return;
  }
  output_.append(' ');
  output_.append(name);
  output_.append("=\"");
  escaped(value, true);
  output_.append('"');
}

void ProjectXmlPrinter::text(std::string_view value) {
  seal();
  escaped(value, false);
}

void ProjectXmlPrinter::close() {
  const std::string_view name = open_.back();
  open_.pop_back();
  if (justOpened_) {
    output_.append("/>");
    justOpened_ = false;
    return;
  }
  output_.append("</");
  output_.append(name);
  output_.append('>');
}

void ProjectXmlPrinter::escaped(std::string_view value, bool inAttribute) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (!escape_candidates[c]) {
      continue;
    }
    if (c == 0) {
      // The file could not be read back: a text held a NUL the model let in.
      throw std::runtime_error("A text holds a NUL character, which a project file cannot hold");
    }
    const std::string_view entity = entity_of(value[i], inAttribute);
    if (entity.empty()) {
      continue;
    }
    output_.append(value.substr(run, i - run));
    output_.append(entity);
    run = i + 1;
  }
  output_.append(value.substr(run));
}

} // namespace tvx
