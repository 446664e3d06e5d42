/*
 * Numbers the objects of an export and writes rows of them as the %T, %F and %R lines of an XER
 * table. A Row points at its objects, and each Column's getter turns a row into text, asking
 * Row::id where it needs an identifier. That call ends in the ExportContext, which numbers an
 * object when first asked and repeats the number afterwards. References between tables therefore
 * match only if the tables share one context.
 */
#include "tvx/convert/xer/xer_export_records.hpp"

#include "tvx/convert/xer/code_short_names.hpp"
#include "tvx/convert/xer/xer_export_text.hpp"

#include <bit>
#include <stdexcept>
#include <utility>

namespace tvx::xer {

// The kind must be a single bit, whose position selects the map: 8 selects map 3. A new entry
// starts at 0, which stands for not yet numbered, so next_ must not hand out 0. All kinds draw on
// the same counter.
std::uint32_t ExportContext::idOf(std::uint32_t kind, const void* object) {
  std::uint32_t& id = objects_.at(static_cast<std::size_t>(std::countr_zero(kind)))[object];
  if (id == 0) {
    id = next_++;
  }
  return id;
}

void ExportContext::reserve(std::uint32_t kind, std::size_t count) {
  if (kind == member::relationship) {
    relationships_.reserve(count);
  } else if (kind == member::assignment) {
    assignments_.reserve(count);
  } else {
    objects_.at(static_cast<std::size_t>(std::countr_zero(kind))).reserve(count);
  }
}

// Looked up by value, so equal relationships held in different rows share a number. The counter
// moves only when an entry was added.
std::uint32_t ExportContext::idOf(const Relationship& relationship) {
  const auto [found, added] = relationships_.try_emplace(relationship, next_);
  if (added) {
    ++next_;
  }
  return found->second;
}

std::uint32_t ExportContext::idOf(const ResourceAssignment& assignment) {
  const auto [found, added] = assignments_.try_emplace(assignment, next_);
  if (added) {
    ++next_;
  }
  return found->second;
}

const std::string& ExportContext::codeValueShortName(const Storepoint& storepoint, const ActivityCode& code,
                                                     const boost::uuids::uuid& value) {
  // The names of a code are built on first use and kept under its address, so the code must stay
  // in place and later changes to its values are not seen.
  auto found = shortNames_.find(&code);
  if (found == shortNames_.end()) {
    found = shortNames_.emplace(&code, code_short_names(storepoint, code)).first;
  }
  // Static because a reference to it is returned.
  static const std::string none;
  const auto name = found->second.find(value);
  return name == found->second.end() ? none : name->second;
}

namespace {

const void* xer_row_member_object(const Row& row, std::uint32_t kind) {
  switch (kind) {
  case member::activity:
    return row.activity;
  case member::calendar:
    return row.calendar;
  case member::project:
    return row.project;
  case member::wbs:
    return row.wbs;
  case member::obs:
    return row.obs;
  case member::resource:
    return row.resource;
  case member::rate:
    return row.rate;
  case member::codeType:
    return row.codeType;
  case member::codeValue:
    return row.codeValue;
  default:
    return nullptr;
  }
}

} // namespace

std::uint32_t Row::id(std::uint32_t kind) const {
  switch (kind) {
  // These members have no identifier of their own and answer 0 without a check.
  case member::storepoint:
  case member::layout:
  case member::sequence:
    return 0;
  case member::relationship:
    if (!relationship) {
      throw std::logic_error("XER row without a relationship asked for its identifier");
    }
    return context->idOf(*relationship);
  case member::assignment:
    if (!assignment.resource) {
      throw std::logic_error("XER row without an assignment asked for its identifier");
    }
    return context->idOf(assignment);
  default:
    break;
  }
  const void* object = xer_row_member_object(*this, kind);
  // Also reached for a kind the lookup does not know. Throwing here keeps a null address from
  // being numbered like an object.
  if (!object) {
    throw std::logic_error("XER row asked for the identifier of a member it does not hold");
  }
  return context->idOf(kind, object);
}

Getter constant_text(std::string_view text) {
  // The text is copied into the getter, since the viewed characters may be gone when it runs.
  return [value = std::string(text)](const Row&) { return value; };
}

Column::Column(std::string name, Getter getter, std::uint32_t needs, std::optional<std::size_t> maxLength)
    : name(std::move(name)), getter(std::move(getter)), needs(needs), maxLength(maxLength) {}

void Column::write(const Row& row, std::string& out) const { out += export_value(getter(row), name, maxLength); }

void Column::write(const Row& row, std::ostream& stream) const {
  std::string text;
  write(row, text);
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Table::write(std::ostream& stream) const {
  std::string line = "%T\t" + export_value(name_, "%T", std::nullopt);
  line += xer_line_end;
  line += "%F";
  for (const Column& column : columns_) {
    line += '\t';
    line += export_value(column.name, "%F", std::nullopt);
  }
  line += xer_line_end;
  // Rows go out in blocks of about 64 KiB.
  constexpr std::size_t block = std::size_t{1} << 16;
  for (const Row& row : rows) {
    line += "%R";
    for (const Column& column : columns_) {
      line += '\t';
      column.write(row, line);
    }
    line += xer_line_end;
    // Tested after a complete row, so a block may exceed the limit but does not end inside a row.
    if (line.size() >= block) {
      stream.write(line.data(), static_cast<std::streamsize>(line.size()));
      line.clear();
    }
  }
  // Sends what is left, including the heading of a table without rows. A failure of an earlier
  // block still shows in the stream's state below.
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
  return !stream.fail();
}

Row make_row(ExportContext& context, const XerExportOptions& options) {
  Row row;
  row.context = &context;
  row.options = &options;
  return row;
}

} // namespace tvx::xer
