/*
 * Translates tier scales into the labels offered to the user and back, both through one table of
 * twelve rows. A scale is first reduced to one the table can hold, while a label must match
 * exactly. Both directions fall back to days, so neither of them can fail.
 */
#include "tvx/ui/wx/dialogs/timescale_tier_rules.hpp"

#include <array>
#include <utility>

namespace tvx::ui::wx {

namespace {

struct TierScaleRow {
  std::string_view label;
  TierScale scale;
};

// The row order is the order in which the scales are offered. Labels must stay unique, because
// parse_tier_scale takes the first row that matches.
const std::array<TierScaleRow, 12>& tier_scale_rows() {
  static const std::array<TierScaleRow, 12> rows{{
      {"Years", GregorianScale{BaseUnit::Years}},
      {"Months", GregorianScale{BaseUnit::Months}},
      {"Weeks", GregorianScale{BaseUnit::Weeks}},
      {"Days", GregorianScale{BaseUnit::Days}},
      {"Ordinal Years from Project Start", OrdinalScale{BaseUnit::Years, 0, 0}},
      {"Ordinal Months from Project Start", OrdinalScale{BaseUnit::Months, 0, 0}},
      {"Ordinal Weeks from Project Start", OrdinalScale{BaseUnit::Weeks, 0, 0}},
      {"Ordinal Days from Project Start", OrdinalScale{BaseUnit::Days, 0, 0}},
      {"Ordinal Years until Project Finish", OrdinalScale{BaseUnit::Years, 1, 1}},
      {"Ordinal Months until Project Finish", OrdinalScale{BaseUnit::Months, 1, 1}},
      {"Ordinal Weeks until Project Finish", OrdinalScale{BaseUnit::Weeks, 1, 1}},
      {"Ordinal Days until Project Finish", OrdinalScale{BaseUnit::Days, 1, 1}},
  }};
  return rows;
}

// Units without a row of their own are treated as days.
BaseUnit offered_tier_unit(BaseUnit unit) {
  switch (unit) {
  case BaseUnit::Years:
  case BaseUnit::Months:
  case BaseUnit::Weeks:
    return unit;
  default:
    return BaseUnit::Days;
  }
}

} // namespace

std::span<const TierScale> offered_tier_scales() {
  // Built once on first use and kept for the whole run, so the returned span stays valid. The size
  // must be the same as that of the table, which is read here by the same index.
  static const std::array<TierScale, 12> scales = [] {
    std::array<TierScale, 12> all;
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i] = tier_scale_rows()[i].scale;
    }
    return all;
  }();
  return scales;
}

std::string tier_scale_label(const TierScale& scale) {
  // A copy is reduced, so the caller's scale keeps its own unit and direction.
  TierScale offered = scale;
  if (auto* gregorian = std::get_if<GregorianScale>(&offered)) {
    gregorian->unit = offered_tier_unit(gregorian->unit);
  } else if (auto* ordinal = std::get_if<OrdinalScale>(&offered)) {
    ordinal->unit = offered_tier_unit(ordinal->unit);
    // Counting until the finish is the backward count from the finish.
    const bool untilFinish = ordinal->epoch == 1;
    // The epoch decides and time_arrow follows it: weeks with epoch 1 and time_arrow 0 are looked
    // up as 1 and 1 and give "Ordinal Weeks until Project Finish".
    ordinal->epoch = untilFinish ? 1 : 0;
    ordinal->time_arrow = untilFinish ? 1 : 0;
  }
  for (const TierScaleRow& row : tier_scale_rows()) {
    if (row.scale == offered) {
      return std::string(row.label);
    }
  }
  return "Days";
}

TierScale parse_tier_scale(std::string_view text) {
  for (const TierScaleRow& row : tier_scale_rows()) {
    if (row.label == text) {
      return row.scale;
    }
  }
  return GregorianScale{BaseUnit::Days};
}

} // namespace tvx::ui::wx
