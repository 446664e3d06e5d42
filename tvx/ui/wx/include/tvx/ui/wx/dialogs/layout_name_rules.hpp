#pragma once

// The names the layout dialogs propose: for a copy of a layout, for a blank
// layout and for an imported layout whose name is taken. Name splits are
// plain scans; counters are 64-bit.

#include <functional>
#include <string>
#include <string_view>

namespace tvx::ui::wx {

using LayoutNameTaken = std::function<bool(std::string_view)>;

// The part before the first run of digits followed by that number plus 1
// ("Gantt 2" → "Gantt 3", "Phase 2 review" → "Phase 3", "2024" → "2025"); a
// name without digits gets " 1" ("Baseline 1"); digits too large for 64
// bits count from 1. The counter grows while the name is taken.
std::string propose_clone_layout_name(std::string_view source, const LayoutNameTaken& taken);

// "Gantt", then "Gantt 1", "Gantt 2", ... the first that is free.
std::string propose_blank_layout_name(std::string_view prefix, const LayoutNameTaken& taken);

// An imported layout keeps a free name; a taken one becomes "{base}
// {counter}": the base is the name without its trailing digits, trimmed,
// the counter those digits plus 1 (1 without digits, or when they do not
// fit in 64 bits), growing while taken. "Gantt" → "Gantt 2" with "Gantt 1"
// taken, "Phase2" → "Phase 3", "123" → " 124".
std::string free_imported_layout_name(std::string_view name, const LayoutNameTaken& taken);

} // namespace tvx::ui::wx
