/*
 * Reads the P3 tables of a project through Btrieve, one file per table. The header record fills
 * the reader's project members, two calendar records are fetched by key, and other tables are
 * walked record by record through a cursor. Cursors work on the reader's one file, so one table
 * has to be closed before the next is opened. Reads return false when there is nothing to deliver
 * and throw on an unexpected Btrieve status.
 */
#include "tvx/convert/p3/p3_table_reader.hpp"

#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <stdexcept>

namespace tvx {
namespace {

constexpr std::size_t p3_stat_length = 281;

[[noreturn]] void p3_status_error(const char* prefix, std::uint16_t status) {
  throw std::runtime_error(std::string(prefix) + std::to_string(status) + " ]");
}

// Does the read for getFirst, getNext and getStat. It gives false if the file already carries an
// error status, or at the end of the table unless endIsError is set; every other failure throws.
bool p3_cursor_read(btrieve_table& cursor, std::uint16_t operation, std::span<std::uint8_t> record,
                    const char* prefix, bool endIsError) {
  BtrieveFile& file = cursor.file;
  if (file.status() != btrieve::no_error) {
    return false;
  }
  file.dataBuffer().fill(0);
  file.keyBuffer().fill(0);
  // Goes in as the room in the record and comes back as the number of bytes delivered. Being 16
  // bits wide, it limits a record to 65535 bytes.
  std::uint16_t length = static_cast<std::uint16_t>(record.size());
  const std::uint16_t status = file.call(operation, record.data(), length, file.keyBuffer().data(), 0);
  file.setDataLength(length);
  if (status == btrieve::no_error) {
    // A short record ends there: the rest of the buffer must not keep the previous record's bytes.
    if (length < record.size()) {
      std::fill(record.begin() + length, record.end(), std::uint8_t{0});
    }
    return true;
  }
  if (status == btrieve::end_of_file && !endIsError) {
    return false;
  }
  p3_status_error(prefix, status);
}

// One call of a record loop over the table.
bool p3_record_loop(const std::string& projectName, const std::filesystem::path& folder,
                    std::span<std::uint8_t> record, btrieve_table& cursor, const char* suffix,
                    const char* openMessage) {
  // Callers have to stop at the first false. After the end of the table the file is closed while
  // firstRecord stays false, so a further call would reopen the table and ask for the next record,
  // not the first.
  if (cursor.file.status() != btrieve::no_error || !cursor.file.engineActive()) {
    return false;
  }
  // An open file is taken to be the right table, so the loop over another table must have reached
  // its end, which closes the file, before this one starts.
  if (!cursor.file.isOpen()) {
    if (!cursor.file.open(p3_table_path(folder, projectName, suffix))) {
      if (cursor.firstRecord) {
        TVX_LOG_ERROR("{}", openMessage);
      }
      return false;
    }
  }
  bool read = false;
  if (cursor.firstRecord) {
    read = cursor.getFirst(record);
  } else {
    read = cursor.getNext(record);
  }
  if (!read) {
    cursor.file.close();
  }
  return read;
}

// The title: the text up to its first zero byte, cut to 36 bytes, then
// blanks trimmed; Latin-1 and without control characters like every P3 text.
std::string p3_header_title(P3RecordBytes record) {
  const auto text = record.subspan(108);
  const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
  // The cut comes before the trimming, so leading blanks use up some of the 36 bytes.
  std::string title(text.begin(), std::min(end, text.begin() + 36));
  // An empty or blank title ends here, since substr would throw on npos.
  const auto first = title.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  title = title.substr(first, title.find_last_not_of(' ') - first + 1);
  return remove_cntrl(latin1_to_utf8(title));
}

// Four blanks, then the number low byte first: 100003 ends in the bytes A3 86 01 00 in
// hexadecimal.
std::array<std::uint8_t, 8> p3_calendar_key(std::int32_t number) {
  std::array<std::uint8_t, 8> key{' ', ' ', ' ', ' ', 0, 0, 0, 0};
  const auto value = static_cast<std::uint32_t>(number);
  for (int i = 0; i < 4; ++i) {
    key[4 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  return key;
}

} // namespace

// The suffix follows the name directly: project "DEMO" with "ACT.P3" gives "DEMOACT.P3".
std::filesystem::path p3_table_path(const std::filesystem::path& folder, const std::string& projectName,
                                    const char* suffix) {
  return folder / (projectName + suffix);
}

bool btrieve_table::getFirst(std::span<std::uint8_t> record) {
  firstRecord = false;
  return p3_cursor_read(*this, btrieve::get_first, record, "getFirst[ Btrieve Status: ", false);
}

bool btrieve_table::getNext(std::span<std::uint8_t> record) {
  return p3_cursor_read(*this, btrieve::get_next, record, "getNext[ Btrieve Status: ", false);
}

bool btrieve_table::getEqual(std::span<std::uint8_t> record, std::span<const std::uint8_t> key) {
  if (file.status() != btrieve::no_error) {
    return false;
  }
  file.dataBuffer().fill(0);
  file.keyBuffer().fill(0);
  // Only the key bytes before the first zero are copied. For 100003 this drops just the final zero
  // byte, which the cleared buffer supplies; a number with a zero byte below a nonzero one, such
  // as 65537, would lose its upper part.
  const auto end = std::find(key.begin(), key.end(), std::uint8_t{0});
  std::copy(key.begin(), std::min(end, key.begin() + static_cast<std::ptrdiff_t>(file.keyBuffer().size())),
            file.keyBuffer().begin());
  std::uint16_t length = static_cast<std::uint16_t>(record.size());
  const std::uint16_t status = file.call(btrieve::get_equal, record.data(), length, file.keyBuffer().data(), 0);
  file.setDataLength(length);
  if (status == btrieve::no_error) {
    if (length < record.size()) {
      std::fill(record.begin() + length, record.end(), std::uint8_t{0});
    }
    return true;
  }
  if (status == btrieve::end_of_file) {
    return false;
  }
  p3_status_error("getEqual[ Btrieve Status: ", status);
}

bool btrieve_table::getStat(std::span<std::uint8_t> buffer) {
  return p3_cursor_read(*this, btrieve::stat, buffer, "getStat[ Btrieve Status: ", true);
}

bool p3import::getProjInfo(const std::string& name, const std::filesystem::path& folder) {
  if (!connected()) {
    TVX_LOG_ERROR("Btrieve database not connected.");
    return false;
  }
  if (!file.open(p3_table_path(folder, name, "DIR.P3"))) {
    return false;
  }
  std::array<std::uint8_t, p3_dir_record_length> record{};
  // The cursor shares the reader's open file: it lives until that file is
  // closed, since closing it first would close the reader's file too.
  btrieve_table table = cursor();
  if (table.file.status() != btrieve::no_error) {
    file.close();
    return false;
  }
  if (!table.getFirst(record)) {
    file.close();
    return false;
  }
  const P3RecordBytes bytes(record);
  projectName = name;
  startDate = p3_date_from_number(p3_int32(bytes, 12));
  // The stored number has the opposite sense: 0 sets the flag.
  yearlyHolidayFlag = p3_int32(bytes, 16) == 0;
  const std::int32_t finish = p3_int32(bytes, 24);
  // A finish of 0 counts as not given, and the date at offset 284 takes its place.
  finishDate = p3_date_from_number(finish != 0 ? finish : p3_int32(bytes, 284));
  const P3CodeFieldWidths widths = p3_code_field_widths(
      {p3_int32(bytes, 32), p3_int32(bytes, 36), p3_int32(bytes, 40), p3_int32(bytes, 44), p3_int32(bytes, 48)});
  codeFieldCount = widths.count;
  codeFieldLengths = widths.lengths;
  dataDate = p3_date_from_number(p3_int32(bytes, 60));
  creationDate = p3_date_from_number(p3_int32(bytes, 64));
  title = p3_header_title(bytes);
  interruptible = p3_int32(bytes, 280) != 0;
  planningUnit = p3_int16(bytes, 316);
  // Each level takes two bytes, width then separator: level 0 is at 328 and 329, level 1 at 330
  // and 331. A zero separator byte gives a string holding one zero character, not an empty one.
  for (std::size_t v = 0; v < wbsLevels.size(); ++v) {
    wbsLevels[v].width = static_cast<std::int8_t>(bytes[328 + 2 * v]);
    wbsLevels[v].separator = std::string(1, static_cast<char>(bytes[329 + 2 * v]));
  }
  return file.close();
}

bool p3import::getCalNameData(const std::string& name, const std::filesystem::path& folder,
                              std::span<std::uint8_t> namesRecord, std::span<std::uint8_t> weekRecord) {
  if (!connected()) {
    TVX_LOG_ERROR("Btrieve database not connected.");
    return false;
  }
  if (!file.open(p3_table_path(folder, name, "DIR.P3"))) {
    return false;
  }
  // Both cursors share the reader's open file and live until it is closed.
  btrieve_table names = cursor();
  btrieve_table week = cursor();
  // Two keyed lookups in the same table: the record numbered 100003 fills namesRecord, the one
  // numbered 100002 fills weekRecord. If either is not found, the whole call fails.
  const std::pair<btrieve_table*, std::pair<std::span<std::uint8_t>, std::int32_t>> reads[] = {
      {&names, {namesRecord, 100003}}, {&week, {weekRecord, 100002}}};
  for (const auto& [table, read] : reads) {
    if (table->file.status() != btrieve::no_error) {
      return false;
    }
    const auto key = p3_calendar_key(read.second);
    if (!table->getEqual(read.first, key)) {
      return false;
    }
  }
  return file.close();
}

// Sums the record counts of three tables from their statistics, without reading the records. A
// table that cannot be opened adds nothing, while a missing connection or a stat call without
// result gives -1.
std::int32_t p3import::getRows(const std::string& name, const std::filesystem::path& folder) {
  if (!connected()) {
    TVX_LOG_ERROR("Btrieve database not connected.");
    return -1;
  }
  std::int32_t rows = 0;
  for (const char* suffix : {"ACT.P3", "TTL.P3", "REL.P3"}) {
    if (!file.open(p3_table_path(folder, name, suffix))) {
      continue;
    }
    std::array<std::uint8_t, p3_stat_length> stat{};
    btrieve_table table = cursor();
    if (!table.getStat(stat)) {
      return -1;
    }
    rows += p3_int32(stat, 6);
    file.close();
  }
  return rows;
}

// This function and the ones below work through the cursor alone and differ only in table and open
// message. The caller repeats the call with the same cursor until it returns false, and record is
// overwritten by each read.
bool p3import::getActivityCode(const std::string& projectName, const std::filesystem::path& folder,
                               std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "TTL.P3", "Could not open TTL table");
}
bool p3import::getWbsStructure(const std::string& projectName, const std::filesystem::path& folder,
                               std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "STR.P3", "Could not open STR table");
}
bool p3import::getWbs(const std::string& projectName, const std::filesystem::path& folder,
                      std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "WBS.P3", "Could not open WBS table");
}
bool p3import::getActivity(const std::string& projectName, const std::filesystem::path& folder,
                           std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "ACT.P3", "Could not open ACT table");
}
bool p3import::getRelationship(const std::string& projectName, const std::filesystem::path& folder,
                               std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "REL.P3", "Could not open REL table");
}
bool p3import::getHoliday(const std::string& projectName, const std::filesystem::path& folder,
                          std::span<std::uint8_t> record, btrieve_table& cursor) {
  return p3_record_loop(projectName, folder, record, cursor, "HOL.P3", "Could not open HOL table");
}

} // namespace tvx
