/*
 * Maps statusing values to their tokens and back through one table; a value without a row gives an
 * empty view, and unknown text gives no value.
 */
#include "tvx/core/resource/resource_statusing.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

constexpr std::array<std::string_view, resource_statusing_count> statusing_tokens{
    "at_completion", "original", "physical"};

} // namespace

std::string_view resource_statusing_token(ResourceStatusing statusing) {
  const std::string_view* token = enum_table_row(statusing_tokens, statusing);
  return token ? *token : std::string_view{};
}

// The match is exact, so "Original" is not recognised.
std::optional<ResourceStatusing> resource_statusing_from_token(std::string_view text) {
  return enum_table_find<ResourceStatusing>(statusing_tokens, [&](std::string_view token) { return text == token; });
}

} // namespace tvx
