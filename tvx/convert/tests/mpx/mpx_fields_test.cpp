// The MPX field rows: each stored row names a member of the kind's type,
// and a record filled through every stored row reads back as written.

#include "tvx/convert/mpx/mpx_fields.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"

#include "../mpp/mpp_written_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mpp {
namespace {

// The member alternative each kind reads into and writes from.
template <class Record>
std::size_t mpx_member_alternative(mpx_value_kind kind) {
  using M = mpx_member<Record>;
  // Finds an alternative's position by storing a null member pointer of its type in the variant.
  // Only the type matters, so the expected index follows the variant if its alternatives are
  // reordered.
  const auto index = [](auto alternative) {
    M member = alternative;
    return member.index();
  };
  // Several kinds share one member type and differ only in their text: a date and a currency
  // amount, for instance, are both 64-bit integers.
  switch (kind) {
  case mpx_value_kind::text: return index(static_cast<std::string Record::*>(nullptr));
  case mpx_value_kind::integer:
  case mpx_value_kind::fixed:
  case mpx_value_kind::constraint:
  case mpx_value_kind::priority:
  case mpx_value_kind::accrual: return index(static_cast<std::int32_t Record::*>(nullptr));
  case mpx_value_kind::currency:
  case mpx_value_kind::date: return index(static_cast<std::int64_t Record::*>(nullptr));
  case mpx_value_kind::percentage: return index(static_cast<double Record::*>(nullptr));
  case mpx_value_kind::flag:
  case mpx_value_kind::yes_no: return index(static_cast<bool Record::*>(nullptr));
  case mpx_value_kind::work:
  case mpx_value_kind::duration: return index(static_cast<duration Record::*>(nullptr));
  case mpx_value_kind::rate: return index(mpx_rate_member<Record>{nullptr, nullptr});
  case mpx_value_kind::predecessor_ids:
  case mpx_value_kind::successor_ids:
  case mpx_value_kind::predecessor_uids:
  case mpx_value_kind::successor_uids: return index(static_cast<std::vector<predecessor_link> Record::*>(nullptr));
  // For carried rows the variant's first alternative is expected.
  case mpx_value_kind::carried: return 0;
  }
  return 0;
}

// Checks a table row by row: names and numbers are unique, the member has the type its kind calls
// for, and both lookups lead back to the row. The lookups compare addresses, so they must return
// the table's own row and not an equal copy.
template <class Record>
void expect_rows_fit_their_kinds(std::span<const mpx_field_row<Record>> table) {
  std::set<std::string_view> names;
  std::set<std::int16_t> numbers;
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_TRUE(names.insert(row.name).second) << "a second row of the name";
    EXPECT_TRUE(numbers.insert(row.number).second) << "a second row of the number";
    EXPECT_EQ(row.member.index(), mpx_member_alternative<Record>(row.kind));
    EXPECT_EQ(find_mpx_field(table, row.name), &row);
    // The number is widened to 32 bits to match the lookup by number.
    EXPECT_EQ(find_mpx_field(table, std::int32_t{row.number}), &row);
  }
}

TEST(MpxFieldsTest, EveryRowNamesAMemberOfItsKind) {
  // The sizes are fixed here, so adding or removing a row means changing these figures too.
  EXPECT_EQ(mpx_task_fields().size(), 113u);
  EXPECT_EQ(mpx_resource_fields().size(), 35u);
  expect_rows_fit_their_kinds(mpx_task_fields());
  expect_rows_fit_their_kinds(mpx_resource_fields());
  EXPECT_EQ(find_mpx_field(mpx_task_fields(), std::string_view("outline level")), nullptr);
}

// A distinct value for the row's member, one the kind's text holds exactly.
template <class Record>
void mpx_fill(Record& record, const mpx_field_row<Record>& row, int seed) {
  // The std::get calls rely on kind and member type agreeing, as the test above checks; a mismatch
  // throws std::bad_variant_access. With seed 3 a text becomes v3, an integer 103, a constraint 1
  // + 3 % 7 = 4 and a currency amount 32500.
  const auto& m = row.member;
  switch (row.kind) {
  case mpx_value_kind::text: record.*std::get<std::string Record::*>(m) = "v" + std::to_string(seed); return;
  case mpx_value_kind::integer: record.*std::get<std::int32_t Record::*>(m) = 100 + seed; return;
  case mpx_value_kind::fixed: record.*std::get<std::int32_t Record::*>(m) = 0; return;
  case mpx_value_kind::constraint: record.*std::get<std::int32_t Record::*>(m) = 1 + seed % 7; return;
  case mpx_value_kind::priority: record.*std::get<std::int32_t Record::*>(m) = 750; return;
  // The remainder keeps the value within 0 to 2.
  case mpx_value_kind::accrual: record.*std::get<std::int32_t Record::*>(m) = seed % 3; return;
  case mpx_value_kind::currency: record.*std::get<std::int64_t Record::*>(m) = 10000LL * seed + 2500; return;
  // The seed serves as the day of January 2024, so a date row needs a seed that is a day of that
  // month.
  case mpx_value_kind::date: record.*std::get<std::int64_t Record::*>(m) = mpx_days_from_civil(2024, 1, seed) * 86400; return;
  case mpx_value_kind::percentage: record.*std::get<double Record::*>(m) = seed + 0.5; return;
  case mpx_value_kind::flag:
  case mpx_value_kind::yes_no: record.*std::get<bool Record::*>(m) = true; return;
  case mpx_value_kind::work:
  // The length is the seed times 28800 seconds, a whole number of 8-hour days, which matches the
  // default day length set in the file.
  case mpx_value_kind::duration: record.*std::get<duration Record::*>(m) = duration{false, 28800LL * seed, false}; return;
  case mpx_value_kind::rate: {
    const auto& rate = std::get<mpx_rate_member<Record>>(m);
    record.*rate.amount = 10000LL * seed;
    record.*rate.unit = 3;
    return;
  }
  // Dependency lists and carried rows have no value to set and leave the record as it was.
  default: return;
  }
}

// Compares one row's member in two records, choosing the comparison by the member's type. Rows
// without a member and dependency lists count as equal without being looked at, and durations are
// compared by their seconds alone.
template <class Record>
bool mpx_same(const Record& a, const Record& b, const mpx_field_row<Record>& row) {
  return std::visit(
      [&](const auto& member) {
        using M = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<M, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<M, mpx_rate_member<Record>>) {
          return a.*member.amount == b.*member.amount && a.*member.unit == b.*member.unit;
        } else if constexpr (std::is_same_v<M, duration Record::*>) {
          return (a.*member).seconds == (b.*member).seconds;
        } else if constexpr (std::is_same_v<M, std::vector<predecessor_link> Record::*>) {
          return true;
        } else {
          return a.*member == b.*member;
        }
      },
      row.member);
}

TEST(MpxFieldsTest, EveryStoredFieldReadsBackAsWritten) {
  project_file file;
  file.file = file_information{"Tarvena", "", 0, 4, "1252"};
  // The header defaults come first because a new model has a day of zero seconds.
  set_header_defaults(file.defaults, file.currency, file.date_time);
  auto worker = make_counted<resource>();
  start_resource(*worker, 0);
  auto job = make_counted<task>();
  start_task(*job);
  int seed = 1;
  for (const auto& row : mpx_resource_fields()) {
    if (row.stored()) {
      // The number of each filled row is also marked in the file's field set, so the set and the
      // record agree on what is present.
      file.resource_fields.set(static_cast<std::size_t>(row.number));
      mpx_fill(*worker, row, seed++);
    }
  }
  for (const auto& row : mpx_task_fields()) {
    // Dependency fields are left out: they refer to other tasks, and this file has just one.
    if (row.stored() && !is_mpx_dependency_field(row.number)) {
      file.task_fields.set(static_cast<std::size_t>(row.number));
      // The seed is brought into 1 to 28, so that it is always a day of January: 27 gives 28 and
      // 28 gives 1. Rows 28 places apart therefore get the same seed.
      mpx_fill(*job, row, seed++ % 28 + 1);
    }
  }
  file.resources.emplace(worker->uid, worker);
  file.tasks.emplace(job->uid, job);
  const project_file back = testing::read_text(testing::written_text(file, write_mpx), read_mpx);
  // Both counts are asserted before the loops, which dereference the first entry of each map.
  ASSERT_EQ(back.resources.size(), 1u);
  ASSERT_EQ(back.tasks.size(), 1u);
  // This loop covers the rows that were not stored as well, so a field left at its starting value
  // must also come back unchanged.
  for (const auto& row : mpx_resource_fields()) {
    EXPECT_TRUE(mpx_same(*worker, *back.resources.begin()->second, row)) << row.name;
  }
  for (const auto& row : mpx_task_fields()) {
    EXPECT_TRUE(mpx_same(*job, *back.tasks.begin()->second, row)) << row.name;
  }
}

} // namespace
} // namespace mpp
