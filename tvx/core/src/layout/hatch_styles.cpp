/*
 * Gives read access to a fixed table of hatch style names, found by position.
 */
#include "tvx/core/layout/hatch_styles.hpp"

namespace tvx {
namespace {

// Position is all that ties a name to its index here, so moving an entry renames every style it
// passes. Too many entries fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, hatch_style_count> hatch_style_name_table{
    "Horizontal",
    "Vertical",
    "Forward Diagonal",
    "Backward Diagonal",
    "Cross",
    "Diagonal Cross",
    "5 Percent",
    "10 Percent",
    "20 Percent",
    "25 Percent",
    "30 Percent",
    "40 Percent",
    "50 Percent",
    "60 Percent",
    "70 Percent",
    "75 Percent",
    "80 Percent",
    "90 Percent",
    "Light Downward Diagonal",
    "Light Upward Diagonal",
    "Dark Downward Diagonal",
    "Dark Upward Diagonal",
    "Wide Downward Diagonal",
    "Wide Upward Diagonal",
    "Light Vertical",
    "Light Horizontal",
    "Narrow Vertical",
    "Narrow Horizontal",
    "Dark Vertical",
    "Dark Horizontal",
    "Dashed Downward Diagonal",
    "Dashed Upward Diagonal",
    "Dashed Horizontal",
    "Dashed Vertical",
    "Small Confetti",
    "Large Confetti",
    "Zig Zag",
    "Wave",
    "Diagonal Brick",
    "Horizontal Brick",
    "Weave",
    "Plaid",
    "Divot",
    "Dotted Grid",
    "Dotted Diamond",
    "Shingle",
    "Trellis",
    "Sphere",
    "Small Grid",
    "Small Checker Board",
    "Large Checker Board",
    "Outlined Diamond",
    "Solid Diamond",
};

} // namespace

// The table has static storage, so the reference and the views in it stay valid for the whole run
// and nothing is copied.
const std::array<std::string_view, hatch_style_count>& hatch_style_names() { return hatch_style_name_table; }

} // namespace tvx
