/*
 * Builds, copies, compares and prints resources. A resource built without a uuid draws a new one,
 * while copying and assigning carry the uuid over, so a copy keeps the identity of its source.
 */
#include "tvx/core/resource/resource.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <cmath>
#include <ostream>

namespace tvx {

// Two resources built here from the same arguments do not compare equal, as each draws its own
// uuid.
Resource::Resource(std::string name, ResourceType type, std::string unitsLabel, double maximum,
                   BaseUnit monetaryBase, std::int32_t monetaryUnitsPerBase, currency_t monetaryRate,
                   currency_t monetaryCostPerUse)
    : name_(std::move(name)), uuid_(generate_uuid()), type_(type), unitsLabel_(std::move(unitsLabel)),
      maximum_(maximum), monetaryBase_(monetaryBase), monetaryUnitsPerBase_(monetaryUnitsPerBase),
      monetaryRate_(monetaryRate), monetaryCostPerUse_(monetaryCostPerUse) {}

// Takes the uuid as given, for a resource whose identity is already fixed; it is not checked for
// duplicates.
Resource::Resource(std::string name, ResourceType type, std::string unitsLabel, double maximum,
                   BaseUnit monetaryBase, std::int32_t monetaryUnitsPerBase, currency_t monetaryRate,
                   currency_t monetaryCostPerUse, const boost::uuids::uuid& uuid)
    : name_(std::move(name)), uuid_(uuid), type_(type), unitsLabel_(std::move(unitsLabel)), maximum_(maximum),
      monetaryBase_(monetaryBase), monetaryUnitsPerBase_(monetaryUnitsPerBase), monetaryRate_(monetaryRate),
      monetaryCostPerUse_(monetaryCostPerUse) {}

Resource::Resource(std::string name) : name_(std::move(name)), uuid_(generate_uuid()) {}

// The shared-from-this base is not copied: a copy is a new object with its
// own handles.
Resource::Resource(const Resource& other)
    : std::enable_shared_from_this<Resource>(), name_(other.name_), uuid_(other.uuid_),
      type_(other.type_), unitsLabel_(other.unitsLabel_), maximum_(other.maximum_),
      monetaryBase_(other.monetaryBase_), monetaryUnitsPerBase_(other.monetaryUnitsPerBase_),
      monetaryRate_(other.monetaryRate_), monetaryCostPerUse_(other.monetaryCostPerUse_) {}

// The shared-from-this base is left alone, so present owners of this object keep it and see the
// new values. A new field must be added here, in the copy constructor and in operator==.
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

bool operator==(const Resource& a, const Resource& b) {
  // The exact test comes first because two equal infinities subtract to NaN, which would fail the
  // tolerance. The tolerance is not transitive: 1.0 matches 1.000008, and that matches 1.000016,
  // but the outer two differ.
  const bool same_maximum = a.maximum_ == b.maximum_ || std::fabs(a.maximum_ - b.maximum_) < 0.00001;
  return a.name_ == b.name_ && a.uuid_ == b.uuid_ && a.type_ == b.type_ && a.unitsLabel_ == b.unitsLabel_ &&
         same_maximum && a.monetaryBase_ == b.monetaryBase_ &&
         a.monetaryUnitsPerBase_ == b.monetaryUnitsPerBase_ && a.monetaryRate_ == b.monetaryRate_ &&
         a.monetaryCostPerUse_ == b.monetaryCostPerUse_;
}

std::ostream& operator<<(std::ostream& stream, const Resource& resource) { return stream << resource.name(); }

std::ostream& operator<<(std::ostream& stream, const std::vector<std::shared_ptr<Resource>>& resources) {
  const char* separator = "";
  for (const std::shared_ptr<Resource>& resource : resources) {
    // Written for null entries too, so a list of A, null and B prints "A, , B".
    stream << separator;
    if (resource) {
      stream << resource->name();
    }
    separator = ", ";
  }
  return stream;
}

} // namespace tvx
