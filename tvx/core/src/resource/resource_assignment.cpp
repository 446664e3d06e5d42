/*
 * Derives the units and costs of a resource assignment on an activity the caller passes in, and
 * compares, hashes and prints assignments. All quantities start from the allocation, which the
 * fixed type reads either as the total or as the amount per base unit of duration. Costs multiply
 * units by the unit price and add the cost per use where it applies, and remaining figures are the
 * total less what is used. The statusing picks the duration and the measure of progress. The
 * activity passed in is not checked against the one the assignment names.
 */
#include "tvx/core/resource/resource_assignment.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/hash_combine_double.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <cctype>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tvx {

namespace {

constexpr std::array<std::string_view, 2> fixed_type_names{"Total", "Base"};
// Kept in lower case, because the word read is lowered before it is compared; the order must match
// that of the names above.
constexpr std::array<std::string_view, 2> fixed_type_tokens{"total", "base"};

// The count of the duration the quantities use: the original duration under
// Original, the at-completion duration otherwise.
double duration_count(const Activity& activity, ResourceStatusing s) {
  const BaseSpan duration =
      s == ResourceStatusing::Original ? activity.getOriginalDuration() : activity.getAtCompletionDuration();
  return static_cast<double>(duration.count);
}

// The price of one unit for one base unit: the rate times the monetary units
// per base, truncated to whole thousandths. Nothing without a resource.
currency_t unit_price(const ResourceAssignment& assignment) {
  const Resource* resource = assignment.resource.get();
  return resource ? resource->monetaryRate() * static_cast<double>(resource->monetaryUnitsPerBase())
                  : currency_t{};
}

currency_t cost_per_use(const ResourceAssignment& assignment) {
  return assignment.resource ? assignment.resource->monetaryCostPerUse() : currency_t{};
}

} // namespace

// ---- Units ----

double ResourceAssignment::totalUnits(const Activity& on, ResourceStatusing s) const {
  // With a fixed amount per base unit the total grows with the duration: an allocation of 2 over a
  // count of 5 gives 10. A fixed total ignores the duration.
  if (fixedType == FixedType::Base) {
    return duration_count(on, s) * allocation;
  }
  return allocation;
}

double ResourceAssignment::unitsPerBase(const Activity& on, ResourceStatusing s) const {
  if (fixedType == FixedType::Base) {
    return allocation;
  }
  const double count = duration_count(on, s);
  // A zero duration is divided as if it were 1, so an allocation of 8 gives 8 instead of an
  // infinity.
  return allocation / (count == 0.0 ? 1.0 : count);
}

double ResourceAssignment::units(const Activity& on, ResourceStatusing s) const {
  // Physical progress takes its share of the total, while the other statusings multiply the rate
  // per base unit by the actual duration.
  if (s == ResourceStatusing::Physical) {
    return totalUnits(on, ResourceStatusing::Physical) * on.getPhysicalPercentComplete().value;
  }
  return unitsPerBase(on, s) * static_cast<double>(on.getActualDuration().count);
}

double ResourceAssignment::remainingUnits(const Activity& on, ResourceStatusing s) const {
  // Not held at zero: a rate of 2 with a planned count of 5 and an actual count of 8 gives 10 - 16
  // = -6.
  return totalUnits(on, s) - units(on, s);
}

// ---- Costs ----

currency_t ResourceAssignment::totalCost(const Activity& on, ResourceStatusing s) const {
  // The cost per use is added once, whatever the units: a price of 3, 10 units and 5 per use give
  // 35. Without a resource both parts are zero.
  return unit_price(*this) * totalUnits(on, s) + cost_per_use(*this);
}

currency_t ResourceAssignment::cost(const Activity& on, ResourceStatusing s) const {
  // The cost per use falls due in full once the activity has started, and until then stays in the
  // remaining cost. With a price of 3, 4 of 10 units used and 5 per use, a started activity has
  // cost 17 of 35, leaving 18.
  const currency_t per_use = on.isStarted() ? cost_per_use(*this) : currency_t{};
  return unit_price(*this) * units(on, s) + per_use;
}

currency_t ResourceAssignment::remainingCost(const Activity& on, ResourceStatusing s) const {
  return totalCost(on, s) - cost(on, s);
}

currency_t ResourceAssignment::dailyCost(const Activity& on, ResourceStatusing s) const {
  // The cost of one base unit of duration; the cost per use is left out, as it is not spread over
  // time.
  return unit_price(*this) * unitsPerBase(on, s);
}

// ---- Accrual ----

boost::posix_time::ptime ResourceAssignment::accrueStart(const Activity& on) const {
  // Start and End accrue at a single moment, so accrueStart and accrueFinish give the same time
  // for them; only Prorated spans the activity from start to finish. A value outside the
  // enumerators falls through to the throw.
  switch (accrueAt) {
  case ResourceAssignmentAccrueAt::Start:
  case ResourceAssignmentAccrueAt::Prorated:
    return on.currentStart();
  case ResourceAssignmentAccrueAt::End:
    return on.currentFinish();
  }
  TVX_LOG_ERROR("cannot convert unknown ResourceAssignmentAccrueAt to accrue start");
  throw std::runtime_error("cannot convert unknown ResourceAssignmentAccrueAt to accrue start");
}

boost::posix_time::ptime ResourceAssignment::accrueFinish(const Activity& on) const {
  switch (accrueAt) {
  case ResourceAssignmentAccrueAt::Start:
    return on.currentStart();
  case ResourceAssignmentAccrueAt::End:
  case ResourceAssignmentAccrueAt::Prorated:
    return on.currentFinish();
  }
  TVX_LOG_ERROR("cannot convert unknown ResourceAssignmentAccrueAt to accure finish");
  throw std::runtime_error("cannot convert unknown ResourceAssignmentAccrueAt to accure finish");
}

// ---- Comparison and hashing ----

bool operator==(const ResourceAssignment& a, const ResourceAssignment& b) {
  // Resources are compared by address, so two separate but equal Resource objects make the
  // assignments differ. The allocation must match exactly, without the tolerance Resource allows
  // its maximum.
  return a.activity == b.activity && a.resource.get() == b.resource.get() && a.fixedType == b.fixedType &&
         a.allocation == b.allocation && a.accrueAt == b.accrueAt;
}

bool resource_assignment_name_less(const ResourceAssignment& a, const ResourceAssignment& b) {
  // An assignment without a resource counts as having an empty name, so it sorts before named
  // ones.
  const std::string_view a_name = a.resource ? std::string_view(a.resource->name()) : std::string_view();
  const std::string_view b_name = b.resource ? std::string_view(b.resource->name()) : std::string_view();
  return a_name < b_name;
}

// The resource enters by its address, so the hash holds only within one run and must not be
// stored. The accrual setting is left out, so assignments that differ in it alone share a hash.
std::uint64_t hash_resource_assignment(const ResourceAssignment& assignment) {
  std::uint64_t uuid_hash = 0;
  for (const std::uint8_t byte : assignment.activity) {
    uuid_hash = hash_combine_64(uuid_hash, byte);
  }
  std::uint64_t seed = hash_combine_64(0, uuid_hash);
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(assignment.resource.get()));
  seed = hash_combine_64(seed, fnv1a_64(address, 8));
  seed = hash_combine_double(seed, assignment.allocation);
  const auto fixed = static_cast<std::uint32_t>(assignment.fixedType);
  return hash_combine_64(seed, fnv1a_64(fixed, 4));
}

// ---- Text ----

std::string_view fixed_type_name(ResourceAssignment::FixedType type) {
  const std::string_view* name = enum_table_row(fixed_type_names, type);
  // An unknown type gives an empty name here; the stream operator below turns that into an
  // exception.
  return name ? *name : std::string_view{};
}

std::ostream& operator<<(std::ostream& stream, ResourceAssignment::FixedType type) {
  const std::string_view name = fixed_type_name(type);
  if (name.empty()) {
    TVX_LOG_ERROR("cannot convert unknown ResourceAssignment::FixedType to string");
    throw std::runtime_error("cannot convert unknown ResourceAssignment::FixedType to string");
  }
  return stream << name;
}

std::istream& operator>>(std::istream& stream, ResourceAssignment::FixedType& type) {
  std::string word;
  if (!(stream >> word)) {
    // When no word can be read, the stream's own state reports it and the type keeps its value.
    return stream;
  }
  for (char& c : word) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (const auto found = enum_table_find<ResourceAssignment::FixedType>(
          fixed_type_tokens, [&](std::string_view token) { return word == token; })) {
    type = *found;
    return stream;
  }
  // An unknown word throws instead of setting the stream's fail state; the word has been consumed
  // by then, and the type is unchanged.
  TVX_LOG_ERROR("cannot convert unknown string to ResourceAssignment::FixedType");
  throw std::runtime_error("cannot convert unknown string to ResourceAssignment::FixedType");
}

std::ostream& operator<<(std::ostream& stream, const std::vector<ResourceAssignment>& assignments) {
  const char* separator = "";
  for (const ResourceAssignment& assignment : assignments) {
    stream << separator;
    // An assignment without a resource prints nothing between its separators, but still takes its
    // place in the list.
    if (assignment.resource) {
      stream << assignment.resource->name();
    }
    separator = ", ";
  }
  return stream;
}

} // namespace tvx
