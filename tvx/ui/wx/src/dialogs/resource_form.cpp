/*
 * Keeps the text and choices of a resource being entered, checks them and turns them into a
 * resource. load fills the fields from an existing resource, isValid judges them against the names
 * in use, and result builds a new resource only from a valid form. Amounts and maxima are kept as
 * text until then, so the two text functions must write what the parsers read.
 */
#include "tvx/ui/wx/dialogs/resource_form.hpp"

#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/resource/resource.hpp"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace tvx::ui::wx {

namespace {

// Text of blanks alone comes back empty: first reaches last, and the second loop does not run.
std::string resource_form_trimmed(const std::string& text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) {
    ++first;
  }
  while (last > first && isBlank(text[last - 1])) {
    --last;
  }
  return text.substr(first, last - first);
}

} // namespace

// Amounts count thousandths, and the third decimal is written only when needed: 1250 gives "1.25",
// 1255 gives "1.255" and -5 gives "-0.005".
std::string resource_amount_text(currency_t amount) {
  const bool negative = amount.value < 0;
  // Unsigned so that the most negative amount has a magnitude too.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount.value) : static_cast<std::uint64_t>(amount.value);
  const std::uint64_t whole = magnitude / 1000;
  const std::uint64_t thousandths = magnitude % 1000;
  if (thousandths % 10 == 0) {
    return fmt::format("{}{}.{:02}", negative ? "-" : "", whole, thousandths / 10);
  }
  return fmt::format("{}{}.{:03}", negative ? "-" : "", whole, thousandths);
}

std::string resource_maximum_text(double maximum) {
  // The negated comparison also catches NaN, for which a plain "less than" would be false. Empty
  // text stands for no maximum.
  if (!(std::fabs(maximum) >= 1e-6)) {
    return {};
  }
  char buffer[64];
  // Writes the shortest digits that read back as the same number, independent of the locale.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, maximum);
  return written.ec == std::errc{} ? std::string(buffer, written.ptr) : std::string("0");
}

std::string ResourceForm::trimmedName() const { return resource_form_trimmed(name); }
std::string ResourceForm::trimmedUnitsLabel() const { return resource_form_trimmed(unitsLabel); }

std::optional<double> ResourceForm::maximumValue() const { return parse_double(maximum); }

// Only whole hours from 1 to 24 count; anything else gives no value.
std::optional<std::int32_t> ResourceForm::hoursPerDayValue() const {
  const auto value = integer_from_user_input(hoursPerDay);
  if (!value || *value < 1 || *value > 24) {
    return std::nullopt;
  }
  return value;
}

bool ResourceForm::isNameAvailable(const ResourceNamesInUse& namesInUse) const {
  return namesInUse.count(trimmedName()) == 0;
}

// Only the fields that matter for the chosen type are judged, so leftover text in the others does
// not block. The maximum is not judged: result takes 0 where it has no value.
bool ResourceForm::isValid(const ResourceNamesInUse& namesInUse) const {
  if (trimmedName().empty() || trimmedUnitsLabel().empty()) {
    return false;
  }
  if (type == ResourceType::Material) {
    if (!currency_from_str(costPerUnit)) {
      return false;
    }
  } else {
    if (!currency_from_str(rate) || !currency_from_str(costPerUse) || !billingChosen) {
      return false;
    }
    if (hourly && !hoursPerDayValue()) {
      return false;
    }
  }
  return isNameAvailable(namesInUse);
}

void ResourceForm::load(const Resource& resource) {
  name = resource.name();
  const auto loadedType = resource.type();
  // A type other than these three leaves the form's current type in place.
  if (loadedType == ResourceType::Labor || loadedType == ResourceType::NonLabor ||
      loadedType == ResourceType::Material) {
    type = loadedType;
  }
  unitsLabel = resource.unitsLabel();
  maximum = resource_maximum_text(resource.maximum());
  const auto base = resource.monetaryBase();
  billingChosen = base == BaseUnit::Hours || base == BaseUnit::Days;
  hourly = base == BaseUnit::Hours;
  // A resource billed by the day has no hours of its own to show, so 8 is filled in for a switch
  // to hourly billing.
  hoursPerDay = base == BaseUnit::Days ? std::string("8") : std::to_string(resource.monetaryUnitsPerBase());
  rate = resource_amount_text(resource.monetaryRate());
  costPerUse = resource_amount_text(resource.monetaryCostPerUse());
  // A material's cost per unit is stored as its rate, as result writes it.
  costPerUnit = rate;
}

std::shared_ptr<Resource> ResourceForm::result(const ResourceNamesInUse& namesInUse) const {
  // The optionals dereferenced below rely on this check, which has already found them filled for
  // the chosen type.
  if (!isValid(namesInUse)) {
    return nullptr;
  }
  const double max = maximumValue().value_or(0.0);
  if (type == ResourceType::Material) {
    // A material has no billing period: it is stored with a base of one day and no cost per use.
    return std::make_shared<Resource>(trimmedName(), ResourceType::Material, trimmedUnitsLabel(), max, BaseUnit::Days,
                                      1, *currency_from_str(costPerUnit), currency_t{0});
  }
  const BaseUnit base = hourly ? BaseUnit::Hours : BaseUnit::Days;
  const std::int32_t unitsPerBase = hourly ? *hoursPerDayValue() : 1;
  return std::make_shared<Resource>(trimmedName(), type, trimmedUnitsLabel(), max, base, unitsPerBase,
                                    *currency_from_str(rate), *currency_from_str(costPerUse));
}

} // namespace tvx::ui::wx
