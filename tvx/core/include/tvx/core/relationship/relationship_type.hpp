#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

// How a relationship ties its two ends: the first word names the
// predecessor's end, the second the successor's.
enum class RelationshipType : std::uint8_t {
  StartToStart = 0,
  StartToFinish = 1,
  FinishToStart = 2,
  FinishToFinish = 3,
};

inline constexpr int relationship_type_count = 4;

// The type used wherever none is given.
inline constexpr RelationshipType default_relationship_type = RelationshipType::FinishToStart;

// "Start to Start", "Start to Finish", "Finish to Start", "Finish to Finish";
// "Unknown" for any other value.
std::string_view relationship_type_name(RelationshipType type);

// "SS", "SF", "FS", "FF"; "Unknown" for any other value.
std::string_view relationship_type_code(RelationshipType type);

} // namespace tvx
