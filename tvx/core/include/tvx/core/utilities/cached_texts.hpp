#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

// Process-wide caches of the text forms of UUIDs and date-times. Each distinct
// value is converted once; the references returned stay valid until the
// program ends (entries are never removed or replaced). Every lookup takes the
// cache's lock, so the caches may be used from several threads.

// "00112233-4455-6677-8899-aabbccddeeff" (36 lower-case characters).
const std::string& cached_uuid_to_string(const boost::uuids::uuid& id);

// ISO 8601 extended text: "2023-10-15T08:00:00", with fractional seconds only
// when they are not zero ("2023-10-15T08:00:00.001500"); the special values by
// their names ("not-a-date-time", "+infinity", "-infinity"). Total: an
// instant outside the years the date library names is written from its day
// number ("10000-01-01T00:00:00", the midnight that ends 9999-12-31).
const std::string& cached_ptime_to_string(const boost::posix_time::ptime& time);

// The date-time of an ISO 8601 extended text (date and time joined by "T",
// "," or "." before fractional seconds) or of the name of a special value
// ("not-a-date-time", "+infinity", "-infinity", "minimum-date-time",
// "maximum-date-time"); the day after 9999-12-31 ("10000-01-01T...") is read
// too, as cached_ptime_to_string writes it. Throws the date-time reader's error (a
// std::exception) for any other text; nothing is cached then.
const boost::posix_time::ptime& cached_ptime_from_string(std::string_view text);
// How many texts the process-wide cache of cached_ptime_from_string holds.
std::size_t cached_date_text_count();

// While one lives on a thread (a file load, whose file may bring any number
// of distinct texts), cached_ptime_from_string on that thread reads through
// a cache of its own, freed when it goes; the references it returns then
// stay valid as long as it lives. Scopes nest: the innermost one counts.
class DateTextLoadCache {
public:
  DateTextLoadCache();
  ~DateTextLoadCache();
  DateTextLoadCache(const DateTextLoadCache&) = delete;
  DateTextLoadCache& operator=(const DateTextLoadCache&) = delete;

  // How many texts it holds.
  std::size_t size() const;
  // The date-time of the text, read once for the scope's life.
  const boost::posix_time::ptime& read(std::string_view text);

  struct Texts; // the source's own

private:
  std::unique_ptr<Texts> texts_;
  DateTextLoadCache* outer_;
};

} // namespace tvx
