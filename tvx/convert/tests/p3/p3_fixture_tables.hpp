/*
 * Builds P3 tables byte by byte, writes them in the format the fake record manager reads, and
 * steers that fake from C++. The builder functions return zero-filled records with fields set at
 * fixed offsets; a test collects them in P3FixtureTables and calls write(), which makes one file
 * per table suffix. P3FakeEngine has to be alive when the import or BtrieveFile runs, because its
 * constructor points the library setting at the fake and its destructor clears it. Offsets, record
 * lengths and the file header must stay in step with the import and with fake_open.
 */
#pragma once

// Generated P3 tables for the fake record manager of the test tree, and the
// fake itself, loaded through the setting "btrieve.library".

#include "tvx/convert/p3/p3_records.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::testing {

// One record's bytes, written field by field at the layouts' offsets.
struct P3FixtureRecord {
  // std::vector::resize asks for a default constructor even when it shrinks, and the tests use it
  // to cut the directory table.
  P3FixtureRecord() = default;
  // Bytes that no writer touches stay 0, so a builder sets just the fields it cares about.
  explicit P3FixtureRecord(std::size_t length) : bytes(length, 0) {}
  P3FixtureRecord& u8(std::size_t offset, std::uint8_t value) {
    bytes.at(offset) = value;
    return *this;
  }
  // Writes the low byte first and keeps the low 16 bits, so negative values come out in two's
  // complement: -3 becomes FD FF.
  P3FixtureRecord& i16(std::size_t offset, std::int32_t value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    return *this;
  }
  P3FixtureRecord& i32(std::size_t offset, std::int64_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return *this;
  }
  // Copies the characters without a terminator or padding. The numeric writers check their offset
  // through at(); here the caller has to keep offset plus length within the record.
  P3FixtureRecord& text(std::size_t offset, const std::string& value) {
    std::memcpy(bytes.data() + offset, value.data(), value.size());
    return *this;
  }
  // Four bytes: day, month, then the year low byte first. 6 February 2023 becomes 06 02 E7 07.
  P3FixtureRecord& packed(std::size_t offset, int day, int month, int year) {
    return u8(offset, static_cast<std::uint8_t>(day)).u8(offset + 1, static_cast<std::uint8_t>(month)).i16(offset + 2, year);
  }
  std::vector<std::uint8_t> bytes;
};

// A text padded with blanks to its width.
inline std::string p3_fixture_padded(std::string text, std::size_t width) {
  // resize also cuts, so a longer text cannot run into the next field.
  text.resize(width, ' ');
  return text;
}

inline P3FixtureRecord p3_fixture_header(std::int32_t planningUnit = 5, const std::string& title = "Fixture project") {
  P3FixtureRecord header(p3_dir_record_length);
  header.i32(12, 20230102).i32(16, 1).i32(24, 0).i32(284, 0).i32(60, 20230109).i32(64, 20221215);
  header.i32(32, 4030000).i32(36, 0).i32(40, 0).i32(44, 0).i32(48, 0);
  header.text(108, title).i32(280, 0).i16(316, planningUnit);
  // Three pairs of level width and separator: widths of 2 at 328, 330 and 332, dots at 329, 331
  // and 333. The WBS test changes the widths only.
  for (std::size_t v = 0; v < 3; ++v) {
    header.u8(328 + 2 * v, 2).u8(329 + 2 * v, '.');
  }
  return header;
}

// Calendar records share the directory table and its record length with the project header; four
// blanks and the number form the eight-byte key that operation 5 compares.
inline P3FixtureRecord p3_fixture_calendar_key(std::int32_t number) {
  P3FixtureRecord record(p3_dir_record_length);
  record.text(0, "    ").i32(4, number);
  return record;
}

// `number` counts from 1 and picks the slot in both calendar records. The calendar test gives one
// entry state 1 instead of 3 and expects it not to be imported.
struct P3FixtureCalendar {
  int number;
  std::string name;
  std::array<bool, 7> workDays; // Monday first
  std::uint8_t state = 3;
};

inline std::vector<P3FixtureRecord> p3_fixture_calendars(const std::vector<P3FixtureCalendar>& calendars) {
  P3FixtureRecord names = p3_fixture_calendar_key(100003);
  P3FixtureRecord week = p3_fixture_calendar_key(100002);
  for (const P3FixtureCalendar& calendar : calendars) {
    // Calendar 3 gets slot 2: its name at 40, its week at 36 to 49 and its state at 444. Slots for
    // the week end at 442 where the states begin, so the number may go up to 31.
    const auto i = static_cast<std::size_t>(calendar.number - 1);
    names.text(8 + 16 * i, p3_fixture_padded(calendar.name, 16));
    for (std::size_t k = 0; k < 7; ++k) {
      week.i16(8 + 14 * i + 2 * k, calendar.workDays[k] ? 1 : 0);
    }
    week.u8(442 + i, calendar.state);
  }
  // The week has the lower key, 100002, and comes first because the fake serves records in the
  // order of the file.
  return {week, names};
}

inline const std::array<bool, 7> p3_monday_to_friday{true, true, true, true, true, false, false};

// Tests set the few fields they need with designated initializers, which must follow the order of
// declaration. The date arrays hold day, month and year, and zeros leave the packed date empty.
struct P3FixtureActivity {
  std::string id = "";
  std::string title = "Work";
  int calendar = 1;
  int type = 0;
  int original = 5;
  int remaining = 5;
  int startCode = 0;
  int finishCode = 0;
  std::int32_t startNumber = 0;
  std::int32_t finishNumber = 0;
  std::array<int, 3> earlyStart{0, 0, 0};
  std::array<int, 3> earlyFinish{0, 0, 0};
  std::array<int, 3> lateStart{0, 0, 0};
  std::array<int, 3> lateFinish{0, 0, 0};
  std::string codes = "";
  int freeFloat = 0;
  int totalFloat = 0;
};

inline P3FixtureRecord p3_fixture_activity(const P3FixtureActivity& a) {
  P3FixtureRecord r(p3_activity_record_length);
  r.text(0, p3_fixture_padded(a.id, 10)).i16(12, a.freeFloat).i16(14, a.calendar).i16(20, a.original);
  r.i16(22, a.remaining).i16(24, a.startCode).i16(26, a.finishCode).i32(40, a.startNumber).i32(44, a.finishNumber);
  r.i16(56, a.totalFloat).u8(68, static_cast<std::uint8_t>(a.type)).text(72, a.codes);
  r.text(136, p3_fixture_padded(a.title, 48));
  // The record interleaves the dates, with late start at 216 between early start and early finish,
  // unlike the order of the struct.
  r.packed(212, a.earlyStart[0], a.earlyStart[1], a.earlyStart[2]);
  r.packed(216, a.lateStart[0], a.lateStart[1], a.lateStart[2]);
  r.packed(220, a.earlyFinish[0], a.earlyFinish[1], a.earlyFinish[2]);
  r.packed(224, a.lateFinish[0], a.lateFinish[1], a.lateFinish[2]);
  return r;
}

// The type is written unchecked, so a test can also store one outside 1 to 4.
inline P3FixtureRecord p3_fixture_relationship(const std::string& predecessor, const std::string& successor, int type,
                                               int lag) {
  P3FixtureRecord r(p3_relationship_record_length);
  r.text(0, p3_fixture_padded(predecessor, 10)).text(12, p3_fixture_padded(successor, 10)).i16(24, type).i16(26, lag);
  return r;
}

// A `last` of 0 stands for a single-day holiday; dates are numbers such as 20230704.
inline P3FixtureRecord p3_fixture_holiday(int calendar, std::int32_t first, std::int32_t last) {
  P3FixtureRecord r(p3_holiday_record_length);
  r.i16(0, calendar).i32(2, first).i32(6, last);
  return r;
}

// `order` ranks the values within a code. The text is cut to 12 bytes but not padded, so a short
// one is followed by zeros.
inline P3FixtureRecord p3_fixture_title(int number, const std::string& text, const std::string& title, int order) {
  P3FixtureRecord r(p3_title_record_length);
  r.i32(0, number).text(4, text.substr(0, 12)).text(16, p3_fixture_padded(title, 48)).u8(64, static_cast<std::uint8_t>(order));
  return r;
}

inline P3FixtureRecord p3_fixture_wbs_structure(const std::string& code, const std::string& title) {
  P3FixtureRecord r(p3_wbs_structure_record_length);
  r.text(8, p3_fixture_padded(code, 48)).text(56, p3_fixture_padded(title, 48));
  return r;
}

inline P3FixtureRecord p3_fixture_wbs(const std::string& activity, const std::string& code) {
  P3FixtureRecord r(p3_wbs_record_length);
  r.text(0, p3_fixture_padded(activity, 10)).text(12, p3_fixture_padded(code, 48));
  return r;
}

// The tables of one project, written as the fake's files.
struct P3FixtureTables {
  std::map<std::string, std::vector<P3FixtureRecord>> tables;
  // write() looks the length up with at(), so a table under a suffix not listed here throws.
  std::map<std::string, std::size_t> lengths{{"DIR.P3", p3_dir_record_length}, {"TTL.P3", p3_title_record_length},
                                             {"STR.P3", p3_wbs_structure_record_length}, {"WBS.P3", p3_wbs_record_length},
                                             {"ACT.P3", p3_activity_record_length}, {"REL.P3", p3_relationship_record_length},
                                             {"HOL.P3", p3_holiday_record_length}};
  // Goes into the 4096-byte file header of DIR.P3, not into a record, and is left out when empty.
  std::string headerTitle;

  // A daily project with calendar 1 "Standard" (Monday to Friday) and empty tables.
  static P3FixtureTables daily() {
    P3FixtureTables t;
    t.tables["DIR.P3"] = {p3_fixture_header()};
    for (auto& record : p3_fixture_calendars({{1, "Standard", p3_monday_to_friday}})) {
      t.tables["DIR.P3"].push_back(record);
    }
    for (const char* table : {"TTL.P3", "STR.P3", "WBS.P3", "ACT.P3", "REL.P3", "HOL.P3"}) {
      // Indexing alone creates the empty entry, which makes write() produce a file with zero
      // records instead of no file.
      t.tables[table];
    }
    return t;
  }

  void write(const std::filesystem::path& folder, const std::string& name) const {
    for (const auto& [suffix, records] : tables) {
      std::string header(4096, '\0');
      std::memcpy(header.data(), "TVXFAKEBTRV1", 12);
      const auto length = static_cast<std::uint32_t>(lengths.at(suffix));
      const auto count = static_cast<std::uint32_t>(records.size());
      std::memcpy(header.data() + 16, &length, 4);
      std::memcpy(header.data() + 20, &count, 4);
      if (suffix == "DIR.P3" && !headerTitle.empty()) {
        std::memcpy(header.data() + 3188, p3_fixture_padded(headerTitle, 24).data(), 24);
      }
      // Opening truncates, so a test may change the tables and write them to the same folder
      // again.
      std::ofstream out(folder / (name + suffix), std::ios::binary);
      out << header;
      for (const P3FixtureRecord& record : records) {
        std::string bytes(record.bytes.begin(), record.bytes.end());
        // Brings each record to the table's length; fake_open reads exactly length times count
        // bytes and a short file fails to open.
        bytes.resize(length, '\0');
        out << bytes;
      }
    }
  }
};

// The fake record manager, named by "btrieve.library" while this lives; the
// test keeps the library loaded to read what it recorded.
class P3FakeEngine {
public:
  P3FakeEngine() {
    // Loading a library that is already loaded yields the same instance, so this handle sees the
    // calls made through BtrieveFile. Holding it also keeps the log alive after BtrieveFile has
    // let the library go.
    handle_ = ::dlopen(TVX_FAKE_RECORD_MANAGER, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      throw std::runtime_error(std::string("The fake record manager does not load: ") + ::dlerror());
    }
    push_config(config_keys::btrieve_library.key, TVX_FAKE_RECORD_MANAGER, ConfigLevel::Runtime);
    function<void (*)()>("fake_btrieve_reset")();
  }
  ~P3FakeEngine() {
    push_config(config_keys::btrieve_library.key, "", ConfigLevel::Runtime);
    // Frees tables that are still open, and has to come before dlclose, after which the function
    // is out of reach.
    function<void (*)()>("fake_btrieve_reset")();
    ::dlclose(handle_);
  }
  // A copy would close the same handle a second time.
  P3FakeEngine(const P3FakeEngine&) = delete;
  P3FakeEngine& operator=(const P3FakeEngine&) = delete;

  void setVersionStatus(int status) { function<void (*)(int)>("fake_btrieve_set_version_status")(status); }
  void failRead(int after, int status) { function<void (*)(int, int)>("fake_btrieve_fail_read")(after, status); }
  int callCount() { return function<int (*)()>("fake_btrieve_call_count")(); }
  std::vector<int> operations() {
    std::vector<int> ops;
    for (int i = 0; i < callCount(); ++i) {
      ops.push_back(function<int (*)(int)>("fake_btrieve_call_operation")(i));
    }
    return ops;
  }
  int count(int operation) {
    const auto ops = operations();
    return static_cast<int>(std::count(ops.begin(), ops.end(), operation));
  }
  std::array<unsigned char, 16> lastClient() {
    std::array<unsigned char, 16> client{};
    function<void (*)(unsigned char*)>("fake_btrieve_last_client")(client.data());
    return client;
  }
  std::string lastOpen() { return function<const char* (*)()>("fake_btrieve_last_open")(); }
  int openTables() { return function<int (*)()>("fake_btrieve_open_tables")(); }

private:
  // F must be the exact pointer type of the C function, since dlsym returns a bare address and
  // nothing checks the match.
  template <typename F>
  F function(const char* name) {
    return reinterpret_cast<F>(::dlsym(handle_, name));
  }
  void* handle_ = nullptr;
};

} // namespace tvx::testing
