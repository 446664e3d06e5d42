/*
 * Turns the task rows of UDFTYPE into storepoint fields and one project's user-defined values into
 * values on its activities. The fields are read first, because they fill the map from udf_type_id
 * to uuid and type by which a value row is resolved. Value rows come from the rows staging kept or
 * from a query on UDFVALUE; two small adapters give both the same accessors, so one template
 * converts them. A value row with no known field, activity or usable value is passed over, while a
 * failed prepare or step ends the import with false.
 */
#include "tvx/convert/xer/user_defined_field_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/task_activity.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_kept_user_values.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tvx {
namespace {

// Positions are looked up by column name, so the readers stay in step with the select list when
// columns are reordered.
constexpr SelectColumns field_columns{"udf_type_id", "udf_type_label", "logical_data_type"};
constexpr int FieldId = field_columns.position("udf_type_id");
constexpr int Label = field_columns.position("udf_type_label");
constexpr int DataType = field_columns.position("logical_data_type");
// The order decides which field gets the plain label when two types share it: with text field 5
// and number field 9 both labelled "Phase", 5 is handled first and 9 becomes "Phase (XER)".
constexpr std::string_view field_source = "UDFTYPE WHERE table_name='TASK' ORDER BY udf_type_id";

constexpr SelectColumns value_columns{"udf_type_id", "fk_id", "udf_date", "udf_number", "udf_text"};
constexpr int ValueField = value_columns.position("udf_type_id");
constexpr int Task = value_columns.position("fk_id");
constexpr int DateValue = value_columns.position("udf_date");
constexpr int NumberValue = value_columns.position("udf_number");
constexpr int TextValue = value_columns.position("udf_text");
// Rowid order means that, of two rows for the same task and field, the later one is set last.
constexpr std::string_view value_source = "UDFVALUE WHERE proj_id=? ORDER BY rowid";

// The type is kept beside the uuid so that a value row can pick its column without finding the
// field in the storepoint again.
struct Field {
  boost::uuids::uuid uuid;
  UserDefinedFieldType type;
};

// The storepoint's field of the name, or null.
const UserDefinedField* field_named(const Storepoint& storepoint, const std::string& name) {
  for (const auto& [id, field] : storepoint.userDefinedFields()) {
    if (field.name() == name) {
      return &field;
    }
  }
  return nullptr;
}

// The field of the label and type: the storepoint's, else a new one (under
// the label, or the label with " (XER)" while another type holds it).
boost::uuids::uuid field_for(Storepoint& storepoint, std::string label, UserDefinedFieldType type) {
  // Each pass lengthens the label, so the loop ends once the name is free or held by the same
  // type. With "Cost" held by a text field, a number field tries "Cost (XER)", then "Cost (XER)
  // (XER)".
  for (;;) {
    const UserDefinedField* held = field_named(storepoint, label);
    if (!held) {
      break;
    }
    // Same name and type share one field, so repeating an import, or two file fields alike in
    // both, adds no second one.
    if (held->type() == type) {
      return held->uuid();
    }
    label += " (XER)";
  }
  const UserDefinedField field(std::move(label), type);
  storepoint.addUserDefinedField(field);
  return field.uuid();
}

// A row's values read from the staged table, each only when asked.
struct StagedValues {
  // Borrowed: the values are those of the statement's current row and must be used before its next
  // step.
  const SqliteStatement& row;

  std::optional<std::string_view> date() const { return column_text(row, DateValue); }
  std::optional<double> number() const { return column_double(row, NumberValue); }
  std::optional<std::string_view> text() const { return column_text(row, TextValue); }
};

// A row staging kept, its values as the table would hold them.
struct KeptValues {
  const XerKeptUserValues& rows;
  const XerKeptUserValue& row;

  std::optional<std::string_view> date() const {
    // The flag tells an absent value from an empty or zero one; the text itself is found through
    // the kept rows, which must outlive this view.
    return row.hasDate ? std::optional(rows.text(row.date)) : std::nullopt;
  }
  std::optional<double> number() const { return row.hasNumber ? std::optional(row.number) : std::nullopt; }
  std::optional<std::string_view> text() const {
    return row.hasText ? std::optional(rows.text(row.text)) : std::nullopt;
  }
};

// The value of a row for a field of the type; empty when the row holds none.
template <typename Values>
std::optional<UserDefinedValue> value_of(const Values& row, UserDefinedFieldType type) {
  // Only the column that belongs to the type is read: a number field whose row holds just text
  // gets no value.
  switch (type) {
  case UserDefinedFieldType::Date:
    if (const auto text = row.date()) {
      if (const auto date = xer::date_from_str(*text)) {
        return UserDefinedValue(*date);
      }
    }
    return std::nullopt;
  case UserDefinedFieldType::Number:
    if (const auto number = row.number()) {
      return UserDefinedValue(*number);
    }
    return std::nullopt;
  case UserDefinedFieldType::Currency:
    if (const auto number = row.number()) {
      return UserDefinedValue(currency_from_double(*number));
    }
    return std::nullopt;
  default:
    // Control characters removed, as xer_clean_text removes them.
    if (const auto text = row.text()) {
      // Text is tested after the removal, so one made up of control characters alone counts as no
      // value.
      if (std::string clean = remove_cntrl(std::string(*text)); !clean.empty()) {
        return UserDefinedValue(std::move(clean));
      }
    }
    return std::nullopt;
  }
}

bool read_fields(const XerImportContext& context, std::unordered_map<std::int32_t, Field>& fields) {
  SqliteStatement rows = context.database.prepare(select_query(field_columns, field_source));
  if (!rows) {
    TVX_LOG_ERROR("Could not prepare user-defined fields statement");
    return false;
  }
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error getting user-defined field row: {}", context.database.errorMessage());
      return false;
    }
    const auto id = column_int(rows, FieldId);
    const auto type_text = column_text(rows, DataType);
    const auto type = type_text ? xer::user_defined_field_type_from_logical_data_type(*type_text) : std::nullopt;
    // A field skipped here gets no map entry, so its values are later dropped without a further
    // message. The 0 for a missing id appears in the log only.
    if (!id || !type) {
      TVX_LOG_WARN("XER import: user-defined field {} of unknown type '{}' (skipping field)", id.value_or(0),
                   type_text.value_or(""));
      continue;
    }
    auto label = xer_clean_text(rows, Label);
    if (!label || label->empty()) {
      label = fmt::format("User Field {}", *id);
    }
    // emplace leaves an existing entry alone, so the first row of a repeated id decides the field
    // its values go to.
    fields.emplace(*id, Field{field_for(context.storepoint, std::move(*label), *type), *type});
  }
}

} // namespace

bool importUserDefinedFields(const XerImportContext& context) {
  std::unordered_map<std::int32_t, Field> fields;
  if (!read_fields(context, fields)) {
    return false;
  }
  // Without fields no value row could be resolved, so none is read.
  if (fields.empty()) {
    return true;
  }
  // Sets the row's value on its activity, for a field and task known.
  const auto add = [&](std::optional<std::int32_t> field_id, std::optional<std::int32_t> task, const auto& values) {
    if (!field_id || !task) {
      return;
    }
    const auto field = fields.find(*field_id);
    if (field == fields.end()) {
      return;
    }
    Activity* activity = task_activity(context, *task);
    if (!activity) {
      return;
    }
    if (auto value = value_of(values, field->second.type)) {
      activity->setUserDefinedValue(field->second.uuid, std::move(*value));
    }
  };
  // Kept rows replace the query entirely: even an empty list ends the import here, and UDFVALUE is
  // not read.
  if (const std::optional<XerKeptUserValues>& kept = context.maps.keptUserValues) {
    // Kept by staging: the project's rows in file order, as the query reads.
    for (const XerKeptUserValue& row : kept->rows) {
      // Does for kept rows what proj_id=? does for the query.
      if (row.project == context.projectId) {
        add(row.fieldId, row.taskId, KeptValues{*kept, row});
      }
    }
    return true;
  }
  SqliteStatement rows = context.database.prepare(select_query(value_columns, value_source));
  if (!rows) {
    TVX_LOG_ERROR("Could not prepare user-defined values statement");
    return false;
  }
  rows.bindInt(1, context.projectId);
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error during user-defined values: {}", context.database.errorMessage());
      return false;
    }
    add(column_int(rows, ValueField), column_int(rows, Task), StagedValues{rows});
  }
}

} // namespace tvx
