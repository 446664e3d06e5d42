#pragma once

#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The name of the value every activity code holds for "none": an activity
// may hold it like any listed value. No listed value may carry it.
inline constexpr std::string_view none_code_value_name = "<none>";
// The text shown for an activity that holds no value of a code. No listed
// value may carry it.
inline constexpr std::string_view unassigned_code_value_name = "<unassigned>";

// One value of an activity code: its text, its identity (what assignments
// store) and the colour bars and nodes take when coloured by the code.
// A plain value, copied freely.
class ActivityCodeValue {
public:
  ActivityCodeValue(std::string name, const boost::uuids::uuid& uuid,
                    std::optional<Color> color = std::nullopt);

  const std::string& name() const { return name_; }
  const boost::uuids::uuid& uuid() const { return uuid_; }
  const std::optional<Color>& color() const { return color_; }

  void setName(std::string name) { name_ = std::move(name); }
  void setColor(std::optional<Color> color) { color_ = color; }

  // True when the UUIDs are equal or the names are equal: the two would
  // clash in one code.
  bool matches(const ActivityCodeValue& other) const;

  // Equal names, UUIDs and colours (two absent colours are equal).
  friend bool operator==(const ActivityCodeValue& a, const ActivityCodeValue& b);

private:
  std::string name_;
  boost::uuids::uuid uuid_;
  std::optional<Color> color_;
};

} // namespace tvx
