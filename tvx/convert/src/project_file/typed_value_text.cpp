/*
 * Turns a typed value into text and back; the text is a kind prefix followed by a value part.
 * Writing picks the prefix by the variant index and lets ValuePartWriter append the value; reading
 * finds the prefix and visits the type tag of the same index with ValuePartReader. Prefixes,
 * variant alternatives and tags therefore have to stay in one order. Colons separate fields and
 * commas end list entries, so free text is escaped before it goes between them. A value that
 * cannot be read comes back as no value, just like a stored null.
 */
#include "tvx/convert/project_file/typed_value_text.hpp"

#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/core/expression/colon_escaping.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace tvx {
namespace {

// The kind prefixes by alternative index.
constexpr std::array<std::string_view, std::variant_size_v<IndirectDataAlternatives>> kind_prefixes{
    "Boolean:",       "Integer:",          "Real:",
    "String:",        "UUID:",             "Date Time:",
    "Time Period:",   "Base Span:",        "Ordinal:",
    "Working Ordinal:", "Percent:",        "Currency:",
    "Constraint Type:", "Activity Type:",  "Resource Type:",
    "Accrue At:",     "Activity Ref:",     "Storepoint Ref:",
    "Calendar Ref:",  "Cost Account Ref:", "Code Value:",
    "Resource Assignment Ref:", "Activity Ref[]:", "Predecessor Ref[]:",
    "Successor Ref[]:", "Resource Assignment Ref[]:", "Resource Ref[]:"};

// Stands for an absent value, and is distinct from the empty string that serialize_v1 returns when
// a value cannot be written.
constexpr std::string_view null_text = "Null:";
// Older files may hold this kind; it has no value of its own.
constexpr std::string_view base_period_prefix = "Base Period:";

// The codec's own enumeration texts (not the display names used elsewhere).
constexpr std::array<std::string_view, constraint_type_count> constraint_texts{
    "As soon as possible", "As late as possible", "Finish no earlier", "Finish no later",
    "Must start on",       "Must finish on",      "Start no earlier",  "Start no later"};
// These tables serve both directions, so changing a text here also changes which stored texts can
// be read.
constexpr std::array<std::string_view, 6> activity_type_texts{"Task",        "Start Milestone", "Finish Milestone",
                                                              "Start Flag",  "Finish Flag",     "Hammock"};
constexpr std::array<std::string_view, resource_type_count> resource_type_texts{"Labor", "Non-Labor", "Material"};
constexpr std::array<std::string_view, 3> accrue_at_texts{"Start", "End", "Prorated"};
// The total type must stay at index 0: append_assignment picks the entries by index, and reading
// turns the index back into the enumeration value.
constexpr std::array<std::string_view, 2> fixed_type_texts{"Total Fixed", "Base Fixed"};
constexpr std::array<std::string_view, relationship_type_count> relationship_texts{"SS", "SF", "FS", "FF"};

// A logged value part is cut to this many bytes: a stored text may be of
// any length.
constexpr std::size_t logged_text_limit = 1024;

// Four characters, a backslash followed by x2C. They contain neither a colon nor a comma, so the
// replacement cannot be mistaken for a separator.
constexpr std::string_view escaped_comma = "\\x2C";

// --- Writing -----------------------------------------------------------

void append_escaped(std::string& out, std::string_view field) {
  write_escaped_colons(field, std::back_inserter(out));
}

// A text field inside a list entry: colons escaped, then commas.
void append_list_field(std::string& out, std::string_view field) {
  std::string escaped;
  append_escaped(escaped, field);
  // A name such as "a,b" is stored as a\x2Cb, which leaves the bare comma free to mark the end of
  // an entry.
  for (const char c : escaped) {
    if (c == ',') {
      out += escaped_comma;
    } else {
      out += c;
    }
  }
}

void append_uuid(std::string& out, const boost::uuids::uuid& id) { out += cached_uuid_to_string(id); }

void append_time(std::string& out, const boost::posix_time::ptime& time) {
  // The time's text goes through colon escaping, which read_time undoes.
  append_escaped(out, cached_ptime_to_string(time));
}

// Accepts any type with a count and a unit and converts it to a BaseSpan, so that spans, both
// ordinals and link lags share one text form. The kind prefix keeps them apart.
template <class Span>
void append_span(std::string& out, const Span& span) {
  out += span_to_string(BaseSpan{span.count, span.unit});
}

void append_accrue_at(std::string& out, ResourceAssignmentAccrueAt accrue_at) {
  const std::string_view text = enum_table_text(accrue_at_texts, accrue_at);
  if (text.empty()) {
    TVX_LOG_ERROR("unknown resource accrue at");
  }
  out += text;
}

// Writes seven fields: activity UUID and id, resource UUID and name, fixed type, units and
// accrual. read_assignment cuts them in the same order, so the two must change together.
void append_assignment(std::string& out, const ResourceAssignmentRef& ref, bool in_list) {
  // Commas need escaping only inside a list, where they end an entry. The reader has to make the
  // same choice from the same flag.
  const auto field = in_list ? append_list_field : append_escaped;
  append_uuid(out, ref.activity);
  out += ':';
  field(out, ref.activityId);
  out += ':';
  append_uuid(out, ref.resource);
  out += ':';
  field(out, ref.resourceName);
  out += ':';
  out += ref.fixedType == ResourceAssignment::FixedType::Total ? fixed_type_texts[0] : fixed_type_texts[1];
  out += ':';
  out += shortest_double_text(ref.units);
  out += ':';
  append_accrue_at(out, ref.accrueAt);
}

// Links occur in lists alone, so their id is escaped for commas without a flag. The fields are
// UUID, id, type, lag and driving; the caller adds the comma that ends the entry.
template <class Link>
void append_link(std::string& out, const LinkRef<Link>& link) {
  append_uuid(out, link.uuid);
  out += ':';
  append_list_field(out, link.id);
  out += ':';
  const std::string_view type = enum_table_text(relationship_texts, link.type);
  out += type.empty() ? std::string_view("Unknown") : type;
  out += ':';
  append_span(out, link.lag);
  out += ':';
  out += link.driving ? "true" : "false";
}

// Appends the value part; false when an enumeration value has no text.
struct ValuePartWriter {
  // Already holds the kind prefix when the visit starts; the operators append to it and must not
  // overwrite it.
  std::string& out;

  bool operator()(bool value) const {
    out += value ? "true" : "false";
    return true;
  }
  bool operator()(std::int32_t value) const {
    out += std::to_string(value);
    return true;
  }
  bool operator()(double value) const {
    out += shortest_double_text(value);
    return true;
  }
  bool operator()(const std::string& value) const {
    append_escaped(out, value);
    return true;
  }
  bool operator()(const boost::uuids::uuid& value) const {
    append_uuid(out, value);
    return true;
  }
  bool operator()(const boost::posix_time::ptime& value) const {
    append_time(out, value);
    return true;
  }
  bool operator()(const DatePeriod& value) const {
    append_time(out, value.begin());
    // The slash parts begin from end, and the reader splits at the first one it meets.
    out += '/';
    append_time(out, value.end());
    return true;
  }
  bool operator()(const BaseSpan& value) const {
    append_span(out, value);
    return true;
  }
  bool operator()(const Ordinal& value) const {
    append_span(out, value);
    return true;
  }
  bool operator()(const WorkingOrdinal& value) const {
    append_span(out, value);
    return true;
  }
  bool operator()(percent_t value) const {
    // The value is held as a fraction, so 0.25 is written as 25%.
    out += fraction_as_percent_number_text(value.value);
    out += '%';
    return true;
  }
  bool operator()(currency_t value) const {
    out += thousandths_currency_text(value.value);
    return true;
  }
  bool operator()(ConstraintType value) const { return enumeration(constraint_texts, value, "unknown constraint type"); }
  bool operator()(ActivityType value) const { return enumeration(activity_type_texts, value, "unknown activity type"); }
  bool operator()(ResourceType value) const { return enumeration(resource_type_texts, value, "unknown resource type"); }
  bool operator()(ResourceAssignmentAccrueAt value) const {
    return enumeration(accrue_at_texts, value, "unknown resource accrue at");
  }
  bool operator()(const ActivityRef& value) const { return reference(value.uuid, value.id); }
  bool operator()(const StorepointRef& value) const { return reference(value.uuid, value.name); }
  bool operator()(const CalendarRef& value) const {
    // A calendar is referred to by name alone, with no UUID in front.
    append_escaped(out, value.name);
    return true;
  }
  bool operator()(const CostAccountRef& value) const { return reference(value.uuid, value.name); }
  bool operator()(const ActivityCodeValue& value) const {
    // The result can be ignored because reference has no failing path. The colour follows as a
    // third field, with the word null for a value that has none.
    reference(value.uuid(), value.name());
    out += ':';
    out += value.color() ? file_color_text(*value.color()) : std::string("null");
    return true;
  }
  bool operator()(const ResourceAssignmentRef& value) const {
    append_assignment(out, value, false);
    return true;
  }
  bool operator()(const std::vector<ActivityRef>& list) const {
    // Each entry ends with a comma, the last one too. An empty list writes nothing after the
    // prefix and reads back as an empty list.
    for (const ActivityRef& ref : list) {
      append_uuid(out, ref.uuid);
      out += ':';
      append_list_field(out, ref.id);
      out += ',';
    }
    return true;
  }
  bool operator()(const std::vector<PredecessorRef>& list) const { return links(list); }
  bool operator()(const std::vector<SuccessorRef>& list) const { return links(list); }
  bool operator()(const std::vector<ResourceAssignmentRef>& list) const {
    for (const ResourceAssignmentRef& ref : list) {
      append_assignment(out, ref, true);
      out += ',';
    }
    return true;
  }
  bool operator()(const std::vector<ResourceRef>& list) const {
    for (const ResourceRef& ref : list) {
      append_uuid(out, ref.uuid);
      out += ':';
      append_list_field(out, ref.name);
      out += ',';
    }
    return true;
  }

  // Returning false makes serialize_v1 drop the whole text, prefix included, so no value part is
  // stored without its value.
  template <class Enum, std::size_t N>
  bool enumeration(const std::array<std::string_view, N>& table, Enum value, const char* message) const {
    const std::string_view text = enum_table_text(table, value);
    if (text.empty()) {
      TVX_LOG_ERROR("{}", message);
      return false;
    }
    out += text;
    return true;
  }
  // Reports success in all cases, which lets the reference operators return its result directly.
  bool reference(const boost::uuids::uuid& id, std::string_view name) const {
    append_uuid(out, id);
    out += ':';
    append_escaped(out, name);
    return true;
  }
  template <class Link>
  bool links(const std::vector<LinkRef<Link>>& list) const {
    for (const LinkRef<Link>& link : list) {
      append_link(out, link);
      out += ',';
    }
    return true;
  }
};

// --- Reading -----------------------------------------------------------

// Cuts fields off the front of a value part.
class FieldCursor {
public:
  // Holds a view, not a copy: the text must outlive the cursor and the fields cut from it.
  explicit FieldCursor(std::string_view text) : rest_(text) {}

  // The text up to the next separator, which is consumed; none when there
  // is no separator.
  std::optional<std::string_view> until(char separator) {
    const std::size_t end = rest_.find(separator);
    // A failed search consumes nothing, so the rest is still there for another attempt or for
    // remainder.
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view field = rest_.substr(0, end);
    // The separator goes too: cutting "a:b" at the colon yields "a" and leaves "b".
    rest_.remove_prefix(end + 1);
    return field;
  }
  // Everything not yet cut, consumed.
  std::string_view remainder() {
    const std::string_view field = rest_;
    rest_ = {};
    return field;
  }
  bool empty() const { return rest_.empty(); }

private:
  std::string_view rest_;
};

// Counterpart of append_list_field: colons are unescaped over the whole field, then each escaped
// comma becomes a comma again.
std::string unescape_list_field(std::string_view field) {
  const std::string text = unescape_colons(field);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::string_view(text).substr(i).starts_with(escaped_comma)) {
      out += ',';
      // Skips three characters here and the fourth through the loop's own increment.
      i += escaped_comma.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

void log_invalid(const char* message, std::string_view rest) {
  // The format string arrives as a parameter and cannot be checked at compile time, hence
  // fmt::runtime. Each message must have one placeholder for the text.
  TVX_LOG_ERROR(fmt::runtime(message), rest.substr(0, logged_text_limit));
}

std::optional<double> read_real(std::string_view text) {
  double value = 0.0;
  // from_chars ignores the locale, so the decimal point is a dot on any system.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) {
    return std::nullopt;
  }
  return value;
}

// A UUID of a reference: 32 hex digits, not nil.
std::optional<boost::uuids::uuid> read_reference_uuid(std::string_view text) {
  const std::optional<boost::uuids::uuid> id = uuid_from_string(text);
  // A reference has to point at something, so nil is refused here, although a plain UUID value may
  // be nil.
  if (!id || id->is_nil()) {
    return std::nullopt;
  }
  return id;
}

std::optional<boost::posix_time::ptime> read_time(std::string_view stored) {
  try {
    // Conversion reports failure by throwing; the catch turns that into no value, the way the
    // other read functions signal it.
    return cached_ptime_from_string(unescape_colons(stored));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Parses the shared span text and moves count and unit into the wanted type, the reverse of
// append_span.
template <class Span>
std::optional<Span> read_span(std::string_view text) {
  const std::optional<BaseSpan> span = stored_span_from_string(text);
  if (!span) {
    return std::nullopt;
  }
  return Span{span->count, span->unit};
}

// "{uuid}:{text}" of activity, storepoint and cost-account references.
template <class Ref, class Make>
std::optional<IndirectData> read_reference(std::string_view rest, Make make) {
  // The name is what remains after the first colon. The writer has escaped the colons in it, so no
  // further cut is needed.
  FieldCursor cursor(rest);
  const auto id_text = cursor.until(':');
  if (!id_text) {
    return std::nullopt;
  }
  const auto id = read_reference_uuid(*id_text);
  if (!id) {
    return std::nullopt;
  }
  return IndirectData(make(*id, unescape_colons(cursor.remainder())));
}

// One assignment reference: six fields ended by ':' and the accrual, which
// ends at ',' in a list and at the end of the text alone.
std::optional<ResourceAssignmentRef> read_assignment(FieldCursor& cursor, bool in_list) {
  // Must match the escaping chosen in append_assignment for the same flag.
  const auto unescape = in_list ? unescape_list_field : unescape_colons;
  ResourceAssignmentRef ref;
  const auto activity_text = cursor.until(':');
  // A missing separator and a bad UUID fall into the same empty result, so one test covers both.
  // The steps below follow this pattern.
  const auto activity = activity_text ? read_reference_uuid(*activity_text) : std::nullopt;
  if (!activity) {
    return std::nullopt;
  }
  ref.activity = *activity;
  const auto activity_id = cursor.until(':');
  if (!activity_id) {
    return std::nullopt;
  }
  ref.activityId = unescape(*activity_id);
  const auto resource = cursor.until(':');
  if (!resource) {
    return std::nullopt;
  }
  const auto resource_id = read_reference_uuid(*resource);
  if (!resource_id) {
    return std::nullopt;
  }
  ref.resource = *resource_id;
  const auto name = cursor.until(':');
  if (!name) {
    return std::nullopt;
  }
  ref.resourceName = unescape(*name);
  const auto fixed_text = cursor.until(':');
  const auto fixed = fixed_text ? enum_table_value<ResourceAssignment::FixedType>(fixed_type_texts, *fixed_text)
                                : std::nullopt;
  if (!fixed) {
    return std::nullopt;
  }
  ref.fixedType = *fixed;
  const auto units_text = cursor.until(':');
  const auto units = units_text ? read_real(*units_text) : std::nullopt;
  if (!units) {
    return std::nullopt;
  }
  ref.units = *units;
  // In a list the comma is consumed together with the accrual, which leaves the cursor at the
  // start of the next entry. A single assignment has no comma and takes all that is left.
  const auto accrue_text = in_list ? cursor.until(',') : std::optional(cursor.remainder());
  const auto accrue = accrue_text ? enum_table_value<ResourceAssignmentAccrueAt>(accrue_at_texts, *accrue_text)
                                  : std::nullopt;
  if (!accrue) {
    return std::nullopt;
  }
  ref.accrueAt = *accrue;
  return ref;
}

// Reads the fields in the order append_link writes them. The last one ends at the comma, so the
// cursor stands at the next entry afterwards.
template <class Link>
std::optional<LinkRef<Link>> read_link(FieldCursor& cursor) {
  LinkRef<Link> link;
  const auto id_text = cursor.until(':');
  const auto id = id_text ? read_reference_uuid(*id_text) : std::nullopt;
  if (!id) {
    return std::nullopt;
  }
  link.uuid = *id;
  const auto activity_id = cursor.until(':');
  if (!activity_id) {
    return std::nullopt;
  }
  link.id = unescape_list_field(*activity_id);
  const auto type_text = cursor.until(':');
  const auto type = type_text ? enum_table_value<RelationshipType>(relationship_texts, *type_text) : std::nullopt;
  if (!type) {
    return std::nullopt;
  }
  link.type = *type;
  const auto lag_text = cursor.until(':');
  const auto lag = lag_text ? stored_span_from_string(*lag_text) : std::nullopt;
  if (!lag) {
    return std::nullopt;
  }
  link.lag = *lag;
  const auto driving = cursor.until(',');
  if (!driving) {
    return std::nullopt;
  }
  // Any text other than the exact word false reads as driving.
  link.driving = *driving != "false";
  return link;
}

// Entries until the text is used up; all or nothing.
template <class Entry, class ReadEntry>
std::optional<IndirectData> read_list(std::string_view rest, ReadEntry read_entry) {
  std::vector<Entry> list;
  FieldCursor cursor(rest);
  // The loop ends because an entry that is read successfully has consumed at least its separators.
  // Empty text skips the loop and yields an empty list, not a missing value.
  while (!cursor.empty()) {
    std::optional<Entry> entry = read_entry(cursor);
    if (!entry) {
      return std::nullopt;
    }
    list.push_back(std::move(*entry));
  }
  return IndirectData(std::move(list));
}

// "{uuid}:{text}," entries of activity and resource lists.
template <class Ref>
std::optional<Ref> read_named_entry(FieldCursor& cursor) {
  const auto id_text = cursor.until(':');
  if (!id_text || id_text->empty()) {
    return std::nullopt;
  }
  const auto id = read_reference_uuid(*id_text);
  // Cutting at the comma ends the entry; commas inside the name are stored escaped and cannot end
  // it early.
  const auto name = cursor.until(',');
  if (!id || !name) {
    return std::nullopt;
  }
  return Ref{*id, unescape_list_field(*name)};
}

template <class Enum, std::size_t N>
std::optional<IndirectData> read_enumeration(const std::array<std::string_view, N>& table, std::string_view rest,
                                             const char* message) {
  const std::optional<Enum> value = enum_table_value<Enum>(table, rest);
  if (!value) {
    // A null message means that an unknown text is refused without a log record.
    if (message) {
      log_invalid(message, rest);
    }
    return std::nullopt;
  }
  return IndirectData(*value);
}

// Reads the value part of the alternative of one type: the counterpart of
// ValuePartWriter, called with the type the kind prefix names.
struct ValuePartReader {
  // The text behind the kind prefix, as a view into the caller's string.
  std::string_view rest;

  template <class Type>
  using Kind = std::type_identity<Type>;

  std::optional<IndirectData> operator()(Kind<bool>) const {
    if (rest == "true" || rest == "false") {
      return IndirectData(rest == "true");
    }
    log_invalid("Invalid boolean string: {}", rest);
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<std::int32_t>) const {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // A number outside 32 bits, such as 2147483648, is an error here too and gives no value.
    if (error != std::errc()) {
      log_invalid("Invalid integer string: {}", rest);
      return std::nullopt;
    }
    return IndirectData(value);
  }
  std::optional<IndirectData> operator()(Kind<double>) const {
    if (const auto value = read_real(rest)) {
      return IndirectData(*value);
    }
    log_invalid("Invalid real string: {}", rest);
    return std::nullopt;
  }
  // Any text is a valid string, so this kind cannot fail; an empty value part gives an empty
  // string.
  std::optional<IndirectData> operator()(Kind<std::string>) const { return IndirectData(unescape_colons(rest)); }
  std::optional<IndirectData> operator()(Kind<boost::uuids::uuid>) const {
    // Nil is accepted for a plain UUID; read_reference_uuid with its stricter test is for
    // references.
    if (const auto id = uuid_from_string(rest)) {
      return IndirectData(*id);
    }
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<boost::posix_time::ptime>) const {
    if (const auto time = read_time(rest)) {
      return IndirectData(*time);
    }
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<DatePeriod>) const {
    // The first slash divides the two times, so the text of the begin must not contain one.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
      return std::nullopt;
    }
    const auto begin = read_time(rest.substr(0, slash));
    const auto end = read_time(rest.substr(slash + 1));
    if (!begin || !end) {
      return std::nullopt;
    }
    return IndirectData(make_date_period(*begin, *end));
  }
  std::optional<IndirectData> operator()(Kind<BaseSpan>) const { return span<BaseSpan>(); }
  std::optional<IndirectData> operator()(Kind<Ordinal>) const { return span<Ordinal>(); }
  std::optional<IndirectData> operator()(Kind<WorkingOrdinal>) const { return span<WorkingOrdinal>(); }
  std::optional<IndirectData> operator()(Kind<percent_t>) const {
    if (const auto percent = percent_from_str(rest)) {
      return IndirectData(*percent);
    }
    log_invalid("Invalid percent string: {}", rest);
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<currency_t>) const {
    if (const auto amount = currency_from_str(rest)) {
      return IndirectData(*amount);
    }
    log_invalid("Invalid currency string: {}", rest);
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<ConstraintType>) const {
    // Constraint types pass no message, so unlike the other enumerations an unknown one is not
    // logged.
    return read_enumeration<ConstraintType>(constraint_texts, rest, nullptr);
  }
  std::optional<IndirectData> operator()(Kind<ActivityType>) const {
    return read_enumeration<ActivityType>(activity_type_texts, rest, "Invalid activity type string: {}");
  }
  std::optional<IndirectData> operator()(Kind<ResourceType>) const {
    return read_enumeration<ResourceType>(resource_type_texts, rest, "Invalid resource type string: {}");
  }
  std::optional<IndirectData> operator()(Kind<ResourceAssignmentAccrueAt>) const {
    return read_enumeration<ResourceAssignmentAccrueAt>(accrue_at_texts, rest, "Invalid AccureAt string: {}");
  }
  std::optional<IndirectData> operator()(Kind<ActivityRef>) const {
    return read_reference<ActivityRef>(
        rest, [](const boost::uuids::uuid& id, std::string text) { return ActivityRef{id, std::move(text)}; });
  }
  std::optional<IndirectData> operator()(Kind<StorepointRef>) const {
    return read_reference<StorepointRef>(
        rest, [](const boost::uuids::uuid& id, std::string text) { return StorepointRef{id, std::move(text)}; });
  }
  std::optional<IndirectData> operator()(Kind<CalendarRef>) const {
    return IndirectData(CalendarRef{unescape_colons(rest)});
  }
  std::optional<IndirectData> operator()(Kind<CostAccountRef>) const {
    return read_reference<CostAccountRef>(
        rest, [](const boost::uuids::uuid& id, std::string text) { return CostAccountRef{id, std::move(text)}; });
  }
  std::optional<IndirectData> operator()(Kind<ActivityCodeValue>) const {
    FieldCursor cursor(rest);
    const auto id_text = cursor.until(':');
    const auto id = id_text ? read_reference_uuid(*id_text) : std::nullopt;
    // The name is cut only after a valid UUID, so the single test below stands for both and makes
    // it valid to dereference id.
    const auto name = id ? cursor.until(':') : std::nullopt;
    if (!name) {
      return std::nullopt;
    }
    // The colour takes the rest of the text, and the result of its conversion is passed on as it
    // is. An unreadable colour therefore does not reject the code value.
    return IndirectData(ActivityCodeValue(unescape_colons(*name), *id, color_from_str(cursor.remainder())));
  }
  std::optional<IndirectData> operator()(Kind<ResourceAssignmentRef>) const {
    FieldCursor cursor(rest);
    if (auto ref = read_assignment(cursor, false)) {
      return IndirectData(std::move(*ref));
    }
    return std::nullopt;
  }
  std::optional<IndirectData> operator()(Kind<std::vector<ActivityRef>>) const {
    return read_list<ActivityRef>(rest, read_named_entry<ActivityRef>);
  }
  std::optional<IndirectData> operator()(Kind<std::vector<PredecessorRef>>) const {
    return read_list<PredecessorRef>(rest, read_link<Predecessor>);
  }
  std::optional<IndirectData> operator()(Kind<std::vector<SuccessorRef>>) const {
    return read_list<SuccessorRef>(rest, read_link<Successor>);
  }
  std::optional<IndirectData> operator()(Kind<std::vector<ResourceAssignmentRef>>) const {
    // The lambda fixes the list flag, since read_list calls its entry reader with the cursor
    // alone.
    return read_list<ResourceAssignmentRef>(rest,
                                            [](FieldCursor& cursor) { return read_assignment(cursor, true); });
  }
  std::optional<IndirectData> operator()(Kind<std::vector<ResourceRef>>) const {
    return read_list<ResourceRef>(rest, read_named_entry<ResourceRef>);
  }

  // Shared by the three span kinds; the template argument decides which alternative the result
  // holds.
  template <class Span>
  std::optional<IndirectData> span() const {
    if (const auto value = read_span<Span>(rest)) {
      return IndirectData(*value);
    }
    return std::nullopt;
  }
};

// The alternatives of a typed value as types, one per kind prefix: visiting
// one calls the reader of its type.
template <class Alternatives>
struct KindTags;
// Unpacks the variant's types and wraps each in an empty tag. The tags can be built at compile
// time without constructing strings, vectors or other values of those types.
template <class... Types>
struct KindTags<std::variant<Types...>> {
  using type = std::variant<std::type_identity<Types>...>;
};
using KindTag = KindTags<IndirectDataAlternatives>::type;

template <std::size_t... Index>
constexpr std::array<KindTag, sizeof...(Index)> make_kind_tags(std::index_sequence<Index...>) {
  // Creates one tag per index by position, so entry 2 holds the tag of alternative 2, the one
  // behind the prefix "Real:".
  return {KindTag(std::in_place_index<Index>)...};
}

// The tags by alternative index, in the order of the kind prefixes.
constexpr std::array<KindTag, kind_prefixes.size()> kind_tags =
    make_kind_tags(std::make_index_sequence<kind_prefixes.size()>());

} // namespace

std::string serialize_v1(const std::optional<IndirectData>& value) {
  if (!value) {
    return std::string(null_text);
  }
  // The prefix goes in first because the visitor appends to this same string through a reference.
  std::string text(kind_prefixes[value->index()]);
  // The cast hands std::visit the plain variant that IndirectData is built on.
  const bool written = std::visit(ValuePartWriter{text}, static_cast<const IndirectDataAlternatives&>(*value));
  // An enumeration value without a text gives an empty string instead of a bare prefix.
  return written ? text : std::string();
}

template <>
std::optional<IndirectData> deserialize_v1<IndirectData>(std::string_view text) {
  // Both texts mean no value whatever follows them, so the rest is not looked at.
  if (text.starts_with(null_text) || text.starts_with(base_period_prefix)) {
    return std::nullopt;
  }
  for (std::size_t kind = 0; kind < kind_prefixes.size(); ++kind) {
    // Each prefix has a single colon, at its end, so none is the beginning of another and the
    // order of the tests does not affect the result. "Activity Ref:" does not match a text that
    // starts with "Activity Ref[]:".
    if (text.starts_with(kind_prefixes[kind])) {
      // The same index selects prefix and tag, which is what ties the stored name to the type that
      // is read.
      return std::visit(ValuePartReader{text.substr(kind_prefixes[kind].size())}, kind_tags[kind]);
    }
  }
  // An unknown prefix gives no value and no log record; the caller sees the same result as for a
  // stored null.
  return std::nullopt;
}

} // namespace tvx
