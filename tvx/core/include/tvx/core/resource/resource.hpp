#pragma once

#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

// Something whose use by activities is counted in units and priced: labor,
// equipment, material. Resources are held through shared handles (made with
// std::make_shared, so that a resource can hand out a handle to itself); a
// copy keeps the UUID and is a new object with handles of its own.
//
// The price of one unit for one base unit of an activity's duration is the
// rate times the monetary units per base (hours per day, say); the cost per
// use is charged once per assignment.
class Resource : public std::enable_shared_from_this<Resource> {
public:
  // A resource with a new random UUID.
  Resource(std::string name, ResourceType type, std::string unitsLabel, double maximum,
           BaseUnit monetaryBase, std::int32_t monetaryUnitsPerBase, currency_t monetaryRate,
           currency_t monetaryCostPerUse);
  // The same with the given UUID (resources read back from files).
  Resource(std::string name, ResourceType type, std::string unitsLabel, double maximum,
           BaseUnit monetaryBase, std::int32_t monetaryUnitsPerBase, currency_t monetaryRate,
           currency_t monetaryCostPerUse, const boost::uuids::uuid& uuid);
  // A labor resource of that name with a new random UUID and no rates.
  explicit Resource(std::string name);

  Resource(const Resource& other);
  Resource& operator=(const Resource& other);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const boost::uuids::uuid& uuid() const { return uuid_; }
  ResourceType type() const { return type_; }
  const std::string& unitsLabel() const { return unitsLabel_; }
  double maximum() const { return maximum_; }
  BaseUnit monetaryBase() const { return monetaryBase_; }
  std::int32_t monetaryUnitsPerBase() const { return monetaryUnitsPerBase_; }
  currency_t monetaryRate() const { return monetaryRate_; }
  currency_t monetaryCostPerUse() const { return monetaryCostPerUse_; }

  // Equal names (byte for byte), UUIDs, types, units labels, monetary
  // bases, units per base, rates and costs per use, and maxima less than
  // 0.00001 apart (equal infinities are equal; a NaN maximum never is).
  friend bool operator==(const Resource& a, const Resource& b);

private:
  std::string name_;
  boost::uuids::uuid uuid_;
  ResourceType type_ = ResourceType::Labor;
  std::string unitsLabel_;
  double maximum_ = 0.0;
  BaseUnit monetaryBase_ = BaseUnit::Hours;
  std::int32_t monetaryUnitsPerBase_ = 8;
  currency_t monetaryRate_;
  currency_t monetaryCostPerUse_;
};

// Writes the resource's name.
std::ostream& operator<<(std::ostream& stream, const Resource& resource);
// Writes the names joined by ", " (nothing for a null handle).
std::ostream& operator<<(std::ostream& stream, const std::vector<std::shared_ptr<Resource>>& resources);

} // namespace tvx
