#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

class Storepoint;

// The ID for a new activity placed after the activity whose ID is `id`: the
// next number of its series (the next multiple of the step) when there is
// room before the following ID of the series, else the midpoint of the gap
// (A10 and A20 with step 10 give A15; widths are kept); a run of
// consecutive numbers is passed over. An empty `id` stands for the step
// itself. An ID of a series no activity belongs to comes back unchanged.
// A generated ID is never one the storepoint already holds.
std::string generate_activity_id(std::string_view id, const Storepoint& storepoint, std::uint32_t step);

} // namespace tvx
