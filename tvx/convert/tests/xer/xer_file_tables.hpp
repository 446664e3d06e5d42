#pragma once

// The rows of an XER file's tables, read without the importer, for tests
// that check the importer's results against the file.

#include "tvx/convert/xer/xer_lines.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::testing {

// One row: its fields by the names of its table's "%F" line.
class FileRow {
public:
  using FieldIndex = std::map<std::string, std::size_t, std::less<>>;

  FileRow(std::shared_ptr<const FieldIndex> index, std::vector<std::string> values)
      : index_(std::move(index)), values_(std::move(values)) {}

  bool contains(std::string_view name) const { return value(name) != nullptr; }

  // Throws std::out_of_range when the row has no such field.
  const std::string& at(std::string_view name) const {
    const std::string* found = value(name);
    if (!found) {
      throw std::out_of_range("no field " + std::string(name));
    }
    return *found;
  }

  // The field, empty when the row lacks it.
  std::string operator[](std::string_view name) const {
    const std::string* found = value(name);
    return found ? *found : std::string();
  }

private:
  const std::string* value(std::string_view name) const {
    const auto found = index_->find(name);
    return found == index_->end() || found->second >= values_.size() ? nullptr : &values_[found->second];
  }

  std::shared_ptr<const FieldIndex> index_;
  std::vector<std::string> values_;
};

using FileTables = std::map<std::string, std::vector<FileRow>>;

inline FileTables read_tables(const std::string& text) {
  FileTables tables;
  std::string table;
  auto index = std::make_shared<FileRow::FieldIndex>();
  for (const std::string_view line : split_xer_lines(text)) {
    const std::vector<std::string_view> parts = split_xer_fields(line);
    if (parts.empty()) {
      continue;
    }
    if (parts[0] == "%T" && parts.size() > 1) {
      table = std::string(parts[1]);
    } else if (parts[0] == "%F") {
      index = std::make_shared<FileRow::FieldIndex>();
      for (std::size_t i = 1; i < parts.size(); ++i) {
        index->emplace(std::string(parts[i]), i - 1);
      }
    } else if (parts[0] == "%R") {
      tables[table].emplace_back(index, std::vector<std::string>(parts.begin() + 1, parts.end()));
    }
  }
  return tables;
}

} // namespace tvx::testing
