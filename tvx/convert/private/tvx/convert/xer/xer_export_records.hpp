#pragma once

// The records an XER export is written from: the identifiers of one export
// (ExportContext), the objects of one record (Row), a column with its getter
// (Column) and a table of columns and rows (Table).

#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/resource/resource_assignment.hpp"

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {
class Activity;
class ActivityCode;
class ActivityCodeValue;
class Calendar;
class GanttLayout;
class Project;
class Resource;
class Storepoint;
} // namespace tvx

namespace tvx::xer {

// The members of a Row, as flags; the identifier kinds use the same values.
namespace member {
inline constexpr std::uint32_t activity = 0x1;
inline constexpr std::uint32_t relationship = 0x2;
inline constexpr std::uint32_t calendar = 0x4;
inline constexpr std::uint32_t storepoint = 0x8;
inline constexpr std::uint32_t layout = 0x10;
inline constexpr std::uint32_t project = 0x20;
inline constexpr std::uint32_t wbs = 0x40;
inline constexpr std::uint32_t obs = 0x80;
inline constexpr std::uint32_t resource = 0x100;
inline constexpr std::uint32_t rate = 0x200;
inline constexpr std::uint32_t assignment = 0x400;
inline constexpr std::uint32_t codeType = 0x800;
inline constexpr std::uint32_t codeValue = 0x1000;
inline constexpr std::uint32_t sequence = 0x2000;
} // namespace member

// The single organisational unit of an exported file.
struct ObsEntry {};

// One node of the work breakdown structure built for an export.
struct WbsNode {
  const WbsNode* parent = nullptr;
  std::string shortName;
  std::string name;
  std::vector<std::unique_ptr<WbsNode>> children;
  std::vector<const Activity*> activities;
  // The code value the node stands for; nil for the root of a project
  // without a project node level and for nodes of no value.
  boost::uuids::uuid value{};
};

// The identifiers of one export: one counter from 1000 for every kind, one
// map per kind, so an object keeps its number in every table.
class ExportContext {
 public:
  static constexpr std::uint32_t first_id = 1000;

  // The object's identifier of the kind (a member flag), handed out on the
  // first request.
  std::uint32_t idOf(std::uint32_t kind, const void* object);
  std::uint32_t idOf(const Relationship& relationship);
  std::uint32_t idOf(const ResourceAssignment& assignment);
  // Room for that many objects of the kind, so that the map grows once.
  void reserve(std::uint32_t kind, std::size_t count);

  // The short names of the code's values (code_short_names), worked out
  // once per code for the whole export.
  const std::string& codeValueShortName(const Storepoint& storepoint, const ActivityCode& code,
                                        const boost::uuids::uuid& value);

 private:
  std::uint32_t next_ = first_id;
  // Indexed by the bit number of the kind; 0 stands for "none yet".
  std::array<FlatIdMap<const void*, std::uint32_t, std::hash<const void*>>, 14> objects_;
  std::unordered_map<Relationship, std::uint32_t, RelationshipHash> relationships_;
  std::unordered_map<ResourceAssignment, std::uint32_t, ResourceAssignmentHash> assignments_;
  std::unordered_map<const ActivityCode*,
                     std::unordered_map<boost::uuids::uuid, std::string, boost::hash<boost::uuids::uuid>>>
      shortNames_;
};

// The objects one record's getters read. Writers set the members a table
// needs and record them in `members`.
struct Row {
  ExportContext* context = nullptr;
  const XerExportOptions* options = nullptr;
  const Activity* activity = nullptr;
  std::optional<Relationship> relationship;
  const Calendar* calendar = nullptr;
  const Storepoint* storepoint = nullptr;
  GanttLayout* layout = nullptr;
  const Project* project = nullptr;
  const WbsNode* wbs = nullptr;
  const ObsEntry* obs = nullptr;
  const Resource* resource = nullptr;
  const Resource* rate = nullptr;
  ResourceAssignment assignment;
  const ActivityCode* codeType = nullptr;
  const ActivityCodeValue* codeValue = nullptr;
  std::int32_t sequence = 0;
  std::uint32_t members = 0;

  // The identifier of the member of that kind; 0 for the kinds without one
  // (storepoint, layout, sequence). Throws std::logic_error for a member the
  // row does not hold.
  std::uint32_t id(std::uint32_t kind) const;
};

using Getter = std::function<std::string(const Row&)>;

// A getter that writes the same text for every row.
Getter constant_text(std::string_view text);

// One output column.
struct Column {
  std::string name;
  Getter getter;
  std::uint32_t needs = 0;
  std::optional<std::size_t> maxLength;

  Column(std::string name, Getter getter, std::uint32_t needs, std::optional<std::size_t> maxLength = {});

  // Appends the value for the row: line breaks and tabs become blanks
  // (logged), the text is converted to Windows-1252, cut to maxLength and
  // quoted.
  void write(const Row& row, std::string& out) const;
  void write(const Row& row, std::ostream& stream) const;
};

// A table: its columns in order and its rows.
class Table {
 public:
  explicit Table(std::string name) : name_(std::move(name)) {}

  void addColumn(const Column& column) { columns_.push_back(column); }
  const std::vector<Column>& columns() const { return columns_; }
  const std::string& name() const { return name_; }

  std::vector<Row> rows;

  // "%T", "%F" and one "%R" line per row, each ended by CR LF. True unless
  // the stream failed.
  bool write(std::ostream& stream) const;

 private:
  std::string name_;
  std::vector<Column> columns_;
};

// A row of a writer: the context, the options and the members given.
Row make_row(ExportContext& context, const XerExportOptions& options);

// The line end of XER files.
inline constexpr std::string_view xer_line_end = "\r\n";

} // namespace tvx::xer
