#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

// Which duration and which progress measure the quantities of a resource
// assignment use (a project setting). The quantities treat every value other
// than Original as the at-completion duration, and only Physical as progress
// by physical percent complete.
enum class ResourceStatusing : std::int32_t {
  AtCompletion = 0,
  Original = 1,
  Physical = 2,
};

inline constexpr int resource_statusing_count = 3;

// The project settings' texts: "at_completion", "original", "physical";
// empty for any other value.
std::string_view resource_statusing_token(ResourceStatusing statusing);

// The value of one of those texts (exact spelling); empty otherwise.
std::optional<ResourceStatusing> resource_statusing_from_token(std::string_view text);

} // namespace tvx
