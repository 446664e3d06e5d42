#pragma once

// The rules of the resource editor without its window: the field texts,
// the chosen type and billing, validity against the names in use, loading
// a resource into texts and building the result.

#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/values/currency.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace tvx {
class Resource;
}

namespace tvx::ui::wx {

// Names taken in the library being edited (UTF-8, compared byte for byte).
using ResourceNamesInUse = std::unordered_set<std::string>;

// An amount as an editing text: two decimals, three when the thousandths
// digit is not 0, so that the text reads back to the same amount
// ("12.30", "1.234", "-0.50").
std::string resource_amount_text(currency_t amount);
// The shortest text that reads back to the same double ("8", "2.5",
// "1234567.5"); empty below 0.000001 in magnitude.
std::string resource_maximum_text(double maximum);

struct ResourceForm {
  std::string name;
  ResourceType type = ResourceType::Labor;
  std::string unitsLabel = "units";
  std::string maximum;
  // False until a billing method is chosen: a loaded resource whose base is
  // neither hours nor days has none, though the window shows one selected.
  bool billingChosen = true;
  bool hourly = true;
  std::string hoursPerDay = "8";
  std::string rate = "0.00";
  std::string costPerUse = "0.00";
  std::string costPerUnit = "0.00";

  std::string trimmedName() const;
  std::string trimmedUnitsLabel() const;
  std::optional<double> maximumValue() const;
  // A whole number from 1 to 24.
  std::optional<std::int32_t> hoursPerDayValue() const;

  bool isNameAvailable(const ResourceNamesInUse& namesInUse) const;
  bool isValid(const ResourceNamesInUse& namesInUse) const;

  // The resource's values as texts and choices.
  void load(const Resource& resource);
  // A new resource (new uuid) from the texts; null when not valid.
  std::shared_ptr<Resource> result(const ResourceNamesInUse& namesInUse) const;
};

} // namespace tvx::ui::wx
