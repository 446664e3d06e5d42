#include "tvx/core/resource/resource_statusing.hpp"

#include <array>

namespace tvx {

namespace {

constexpr std::array<std::string_view, resource_statusing_count> statusing_tokens{
    "at_completion", "original", "physical"};

} // namespace

std::string_view resource_statusing_token(ResourceStatusing statusing) {
  const auto value = static_cast<std::int32_t>(statusing);
  if (value < 0 || value >= resource_statusing_count) {
    return {};
  }
  return statusing_tokens[static_cast<std::size_t>(value)];
}

std::optional<ResourceStatusing> resource_statusing_from_token(std::string_view text) {
  for (std::size_t i = 0; i < statusing_tokens.size(); ++i) {
    if (text == statusing_tokens[i]) {
      return static_cast<ResourceStatusing>(i);
    }
  }
  return std::nullopt;
}

} // namespace tvx
