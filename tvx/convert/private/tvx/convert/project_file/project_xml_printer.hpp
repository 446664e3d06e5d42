#pragma once

// Prints a project file's XML as it is written, element by element, without
// building a document: one line, no indentation, an element without
// children closed by "/>". Attribute values are escaped so that tinyxml2
// reads back the same bytes.

#include "tvx/convert/project_file/project_file_output.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

class ProjectXmlPrinter {
public:
  explicit ProjectXmlPrinter(ProjectFileOutput& output) : output_(output) {}

  // "<?xml version="1.0" encoding="UTF-8"?>".
  void declaration();
  // The XML reader refuses documents nested this many elements deep, so a
  // save that would reach it fails (value_too_large) instead of writing a
  // file that cannot be opened again.
  static constexpr std::size_t readable_depth_limit = 99;

  // Starts an element as the next child of the open one; attributes follow.
  void open(std::string_view name);
  void attribute(std::string_view name, std::string_view value);
  void attribute(std::string_view name, bool value) { plainAttribute(name, value ? "true" : "false"); }
  void attribute(std::string_view name, const char* value) { attribute(name, std::string_view(value)); }
  // A UUID in its canonical lower-case text, as cached_uuid_to_string gives
  // it, written straight: saving a large file writes millions.
  void attribute(std::string_view name, const boost::uuids::uuid& value);
  // A date-time in the text cached_ptime_to_string gives. Dates repeat
  // across a file (an activity's start is often its early start), so the
  // last texts are kept by the bytes of the value, sparing the shared cache.
  void attribute(std::string_view name, const boost::posix_time::ptime& time);
  // A text the writer made itself that holds no byte needing an entity (a
  // number, a span, a keyword): written without the escaping scan.
  void plainAttribute(std::string_view name, std::string_view value);
  // Text content of the element opened last, with '&', '<', '>' and
  // carriage returns escaped (quotes are left as they are); after its
  // attributes, before or instead of children.
  void text(std::string_view value);
  // Ends the element opened last.
  void close();
  std::size_t depth() const { return open_.size(); }

  ProjectFileOutput& output() { return output_; }

  // True only the first time it is asked: a repair made while writing is
  // reported once per file, however often it happens.
  bool firstClampedColor() { return !std::exchange(clampedColorSeen_, true); }

private:
  void seal();
  void escaped(std::string_view value, bool inAttribute);

  struct RecentDate {
    std::uint64_t bits = 0;
    const std::string* text = nullptr;
  };
  static constexpr std::size_t recent_date_slots = 256;

  ProjectFileOutput& output_;
  std::array<RecentDate, recent_date_slots> recentDates_{};
  std::vector<std::string_view> open_;
  bool justOpened_ = false;
  bool clampedColorSeen_ = false;
};

// Opens an element on construction and closes it when the scope ends.
class XmlElementScope {
public:
  XmlElementScope(ProjectXmlPrinter& printer, std::string_view name) : printer_(printer) { printer_.open(name); }
  ~XmlElementScope() { printer_.close(); }
  XmlElementScope(const XmlElementScope&) = delete;
  XmlElementScope& operator=(const XmlElementScope&) = delete;

private:
  ProjectXmlPrinter& printer_;
};

} // namespace tvx
