/*
 * Turns dates, enum values, resource lists and integers into display text. Values that have no
 * text, such as special dates or constraint numbers out of range, become empty strings instead of
 * errors. The period text is built from the date text, so both follow the same format.
 */
#include "tvx/core/activity_data/data_texts.hpp"

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <array>

namespace tvx {

std::string date_text(boost::posix_time::ptime time, const DateFormat* format) {
  if (time.is_special()) {
    return {};
  }
  if (format) {
    return std::string(format->formatDate(time.date()));
  }
  // Without a format the date is written as eight digits, year first, with no separators.
  return boost::gregorian::to_iso_string(time.date());
}

std::string period_text(const DatePeriod& period, const DateFormat* format) {
  return date_text(period.begin(), format) + " -> " + date_text(period.end(), format);
}

std::string_view constraint_type_text(ConstraintType type) {
  // Entries are indexed by the enum's number, so their order must match ConstraintType.
  static constexpr std::array<std::string_view, constraint_type_count> texts{
      "", "As late as possible", "Finish no earlier", "Finish no later", "Must start on", "Must finish on",
      "Start no earlier", "Start no later"};
  const auto number = static_cast<std::int32_t>(type);
  return number >= 0 && number < constraint_type_count ? texts[static_cast<std::size_t>(number)]
                                                       : std::string_view{};
}

std::string_view activity_type_text(ActivityType type) { return activity_type_name(type); }

std::string_view resource_type_text(ResourceType type) { return resource_type_name(type); }

std::string_view accrue_at_text(ResourceAssignmentAccrueAt accrueAt) { return accrue_at_name(accrueAt); }

std::string resource_names_text(const std::vector<std::shared_ptr<Resource>>& resources) {
  std::string text;
  for (std::size_t i = 0; i < resources.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    // A null resource adds no name but keeps its separator, so names around it read "A, , B".
    if (resources[i]) {
      text += resources[i]->name();
    }
  }
  return text;
}

std::string assignment_resource_names_text(const std::vector<ResourceAssignment>& assignments) {
  std::string text;
  for (std::size_t i = 0; i < assignments.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    if (assignments[i].resource) {
      text += assignments[i].resource->name();
    }
  }
  return text;
}

std::string grouped_integer_text(std::int64_t value) {
  // The magnitude as unsigned, so the smallest value has one too.
  std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string reversed;
  int digits = 0;
  // Digits are produced from the lowest up, with a comma before each further group of three, then
  // reversed: 1234567 is built as "765,432,1" and returned as "1,234,567". Testing at the end lets
  // 0 still produce one digit.
  do {
    if (digits > 0 && digits % 3 == 0) {
      reversed.push_back(',');
    }
    reversed.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++digits;
  } while (magnitude > 0);
  if (value < 0) {
    reversed.push_back('-');
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

} // namespace tvx
