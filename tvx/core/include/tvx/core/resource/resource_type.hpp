#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tvx {

// The kind of a resource of a resource library.
enum class ResourceType : std::int32_t {
  Labor = 0,
  NonLabor = 1,
  Material = 2,
};

inline constexpr int resource_type_count = 3;

// "Labor", "Non-Labor", "Material"; empty for any other value.
std::string_view resource_type_name(ResourceType type);

// Exact spelling: "Labor" or "labor", "Non-Labor" or "non-labor", "Material"
// or "material". No trimming, no other capitalisation; empty otherwise.
std::optional<ResourceType> resource_type_from_string(std::string_view text);

// Writes the display text; nothing for any other value.
std::ostream& operator<<(std::ostream& stream, ResourceType type);

// Reads one word and compares it, lower-cased, with "labor", "non-labor" and
// "material". Any other word is logged, sets the stream's fail state and
// leaves the target unchanged.
std::istream& operator>>(std::istream& stream, ResourceType& type);

} // namespace tvx
