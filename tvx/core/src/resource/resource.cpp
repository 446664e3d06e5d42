#include "tvx/core/resource/resource.hpp"

#include "tvx/core/utilities/uuid.hpp"

namespace tvx {

Resource::Resource(std::string name, ResourceType type, std::string unitsLabel, double maximum,
                   BaseUnit monetaryBase, std::int32_t monetaryUnitsPerBase, currency_t monetaryRate,
                   currency_t monetaryCostPerUse)
    : name_(std::move(name)), uuid_(generate_uuid()), type_(type), unitsLabel_(std::move(unitsLabel)),
      maximum_(maximum), monetaryBase_(monetaryBase), monetaryUnitsPerBase_(monetaryUnitsPerBase),
      monetaryRate_(monetaryRate), monetaryCostPerUse_(monetaryCostPerUse) {}

Resource::Resource(std::string name) : name_(std::move(name)), uuid_(generate_uuid()) {}

// The shared-from-this base is not copied: a copy is a new object with its
// own handles.
Resource::Resource(const Resource& other)
    : std::enable_shared_from_this<Resource>(), name_(other.name_), uuid_(other.uuid_),
      type_(other.type_), unitsLabel_(other.unitsLabel_), maximum_(other.maximum_),
      monetaryBase_(other.monetaryBase_), monetaryUnitsPerBase_(other.monetaryUnitsPerBase_),
      monetaryRate_(other.monetaryRate_), monetaryCostPerUse_(other.monetaryCostPerUse_) {}

Resource& Resource::operator=(const Resource& other) {
  name_ = other.name_;
  uuid_ = other.uuid_;
  type_ = other.type_;
  unitsLabel_ = other.unitsLabel_;
  maximum_ = other.maximum_;
  monetaryBase_ = other.monetaryBase_;
  monetaryUnitsPerBase_ = other.monetaryUnitsPerBase_;
  monetaryRate_ = other.monetaryRate_;
  monetaryCostPerUse_ = other.monetaryCostPerUse_;
  return *this;
}

} // namespace tvx
