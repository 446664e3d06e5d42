#pragma once

#include "tvx/core/activity/activity_extractor.hpp"

#include <string_view>

namespace tvx {

class Activity;
class Storepoint;

// Asks a storepoint (not owned); a missing ID logs the storepoint's warning.
class StorepointExtractor final : public ActivityExtractor {
public:
  explicit StorepointExtractor(Storepoint* storepoint) : storepoint_(storepoint) {}
  Activity* find(std::string_view id) override;

private:
  Storepoint* storepoint_;
};

} // namespace tvx
