#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {

class Activity;
class Calendar;
class CostAccount;
class Layout;
class Project;
class Resource;
class Storepoint;

// A plain value held by value.
template <class T>
struct Scalar {
  T value{};

  friend bool operator==(const Scalar&, const Scalar&) = default;
};

// A reference to an object of the project model, to read; null names no
// object. A value never owns or extends the life of its object.
template <class T>
struct TvxObject {
  const T* object = nullptr;

  friend bool operator==(const TvxObject&, const TvxObject&) = default;
};

// An owned ordered list.
template <class T>
struct Array {
  std::vector<T> items;

  friend bool operator==(const Array&, const Array&) = default;
};

// What an expression computes. The kind order is fixed (operator tables are
// indexed by it):
//   0-8   bool, int, double, string, span, date-time, UUID, currency, percent
//   9-17  the optional form of each of those nine (empty: no such datum)
//   18-24 project, layout, storepoint, activity (read only), calendar,
//         resource, cost account
//   25    a list of activities
using Value = std::variant<Scalar<bool>,                                 // 0
                           Scalar<int>,                                  // 1
                           Scalar<double>,                               // 2
                           Scalar<std::string>,                          // 3
                           Scalar<BaseSpan>,                             // 4
                           Scalar<boost::posix_time::ptime>,             // 5
                           Scalar<boost::uuids::uuid>,                   // 6
                           Scalar<currency_t>,                           // 7
                           Scalar<percent_t>,                            // 8
                           Scalar<std::optional<bool>>,                  // 9
                           Scalar<std::optional<int>>,                   // 10
                           Scalar<std::optional<double>>,                // 11
                           Scalar<std::optional<std::string>>,           // 12
                           Scalar<std::optional<BaseSpan>>,              // 13
                           Scalar<std::optional<boost::posix_time::ptime>>, // 14
                           Scalar<std::optional<boost::uuids::uuid>>,    // 15
                           Scalar<std::optional<currency_t>>,            // 16
                           Scalar<std::optional<percent_t>>,             // 17
                           TvxObject<Project>,                           // 18
                           TvxObject<Layout>,                            // 19
                           TvxObject<Storepoint>,                        // 20
                           TvxObject<const Activity>,                    // 21
                           TvxObject<Calendar>,                          // 22
                           TvxObject<Resource>,                          // 23
                           TvxObject<CostAccount>,                       // 24
                           Array<TvxObject<const Activity>>              // 25
                           >;

inline constexpr std::size_t value_kind_count = std::variant_size_v<Value>;
static_assert(value_kind_count == 26);

} // namespace tvx
