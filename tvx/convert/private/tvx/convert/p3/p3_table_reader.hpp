#pragma once

// The P3 table reader: opens a project's tables through the record manager,
// decodes the project header and hands out one fixed-length record at a time.

#include "tvx/convert/p3/btrieve_file.hpp"
#include "tvx/convert/p3/p3_records.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tvx {

// A cursor over one table: a copy of the reader's file object and whether
// the next read is the first.
class btrieve_table {
public:
  explicit btrieve_table(const BtrieveFile& file) : file(file) {}

  // Each returns true on status 0 and false at the end of the table (and for
  // a cursor whose status is not 0); any other status throws
  // std::runtime_error "<operation>[ Btrieve Status: <code> ]".
  bool getFirst(std::span<std::uint8_t> record);
  bool getNext(std::span<std::uint8_t> record);
  bool getEqual(std::span<std::uint8_t> record, std::span<const std::uint8_t> key);
  // The 281-byte statistics; the end of the table is an error here.
  bool getStat(std::span<std::uint8_t> buffer);

  BtrieveFile file;
  bool firstRecord = true;
};

struct P3WbsLevel {
  std::int32_t width = 0;
  std::string separator;
};

class p3import {
public:
  p3import() = default;

  bool connected() const { return file.status() == btrieve::no_error && file.engineActive(); }

  bool getProjInfo(const std::string& projectName, const std::filesystem::path& folder);
  bool getCalNameData(const std::string& projectName, const std::filesystem::path& folder,
                      std::span<std::uint8_t> namesRecord, std::span<std::uint8_t> weekRecord);
  std::int32_t getRows(const std::string& projectName, const std::filesystem::path& folder);

  // The record loops: the next record of the table into `record` (of the
  // table's length) through `cursor`; false when the loop is over.
  static bool getActivityCode(const std::string& projectName, const std::filesystem::path& folder,
                              std::span<std::uint8_t> record, btrieve_table& cursor);
  static bool getWbsStructure(const std::string& projectName, const std::filesystem::path& folder,
                              std::span<std::uint8_t> record, btrieve_table& cursor);
  static bool getWbs(const std::string& projectName, const std::filesystem::path& folder,
                     std::span<std::uint8_t> record, btrieve_table& cursor);
  static bool getActivity(const std::string& projectName, const std::filesystem::path& folder,
                          std::span<std::uint8_t> record, btrieve_table& cursor);
  static bool getRelationship(const std::string& projectName, const std::filesystem::path& folder,
                              std::span<std::uint8_t> record, btrieve_table& cursor);
  static bool getHoliday(const std::string& projectName, const std::filesystem::path& folder,
                         std::span<std::uint8_t> record, btrieve_table& cursor);

  // A fresh cursor on the reader's file object, set to read the first record.
  btrieve_table cursor() const { return btrieve_table(file); }

  std::string projectName;
  std::string title;
  bool interruptible = false;
  std::int32_t planningUnit = 0;
  P3Date creationDate;
  P3Date dataDate;
  P3Date startDate;
  P3Date finishDate;
  bool yearlyHolidayFlag = false;
  std::int32_t codeFieldCount = 0;
  std::array<std::int32_t, 20> codeFieldLengths{};
  std::array<P3WbsLevel, 20> wbsLevels{};
  BtrieveFile file;
};

// The table's path: the folder joined with the project name and the suffix.
std::filesystem::path p3_table_path(const std::filesystem::path& folder, const std::string& projectName,
                                    const char* suffix);

} // namespace tvx
