#pragma once

// The calendar codes and activity identifiers of one SDEF export: every
// calendar of the storepoint gets a code, every activity an SDEF activity ID,
// once, before any record is written.

#include "tvx/core/project/sdef_export_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

class Activity;
class Calendar;
class IdFragments;
class Storepoint;

// The code of the calendar at a position of the calendar list (from 1): the
// decimal position up to 9, and without alphanumeric codes beyond; with them
// the character of code position + 55 from 10 on ("A" for 10, "Z" for 35, on
// to "~" for 71). Past 71 there is no character: "?".
std::string sdef_calendar_code(std::size_t position, bool alphanumeric);

// The SDEF numbers of activities given, in natural ID order, the last
// number of their IDs. A number held once is kept; of a shared number the
// first holder keeps it and each other one, in order, takes the first
// number above it that no activity holds. A shared number at the largest
// value wraps to the lowest free number (logged).
std::vector<std::uint64_t> sdef_number_ids(std::span<const std::uint64_t> numbers);

// A byte string per activity ID whose byte order is the natural ID order
// (id_fragments_less), equal for equivalent IDs.
std::string sdef_natural_order_key(const IdFragments& fragments);

// Calendar codes by calendar identity.
class SdefCalendarCodes {
public:
  void assign(const Calendar* calendar, std::string code) { codes_[calendar] = std::move(code); }
  // The calendar's code; empty for a calendar the storepoint does not list.
  std::string_view of(const Calendar* calendar) const;
  std::size_t size() const { return codes_.size(); }

private:
  std::unordered_map<const Calendar*, std::string> codes_;
};

// SDEF activity IDs by activity identity, with the activities in natural ID
// order and, per activity, a key that orders SDEF IDs as the natural ID
// order of their texts does (equivalent texts share a key).
class SdefActivityIds {
public:
  // The activities in natural ID order with their IDs and keys.
  void assign(std::vector<const Activity*> order, std::vector<std::string> ids, std::vector<std::uint64_t> keys);

  std::span<const Activity* const> order() const { return order_; }
  // The position of the activity in order(); npos when it has no ID.
  std::size_t positionOf(const Activity* activity) const;
  const std::string& idAt(std::size_t position) const { return ids_[position]; }
  std::uint64_t keyAt(std::size_t position) const { return keys_[position]; }
  // The activity's SDEF ID; empty for an activity of another storepoint.
  std::string_view of(const Activity* activity) const;
  std::size_t size() const { return order_.size(); }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
  std::vector<const Activity*> order_;
  std::vector<std::string> ids_;
  std::vector<std::uint64_t> keys_;
  std::unordered_map<const Activity*, std::size_t> positions_;
};

// Fills both tables from the storepoint and the settings (alphanumeric
// calendar codes and activity IDs).
void sdef_assign_codes(const Storepoint& storepoint, const SdefExportSettings& settings,
                       SdefCalendarCodes& calendars, SdefActivityIds& activities);

} // namespace tvx
