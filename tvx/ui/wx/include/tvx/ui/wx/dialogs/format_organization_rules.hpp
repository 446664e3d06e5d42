#pragma once

// The window-free rules of the organization format page: which of its
// three group-summary radio buttons shows a stored value, and the value the
// buttons stand for.

#include <cstdint>
#include <optional>

namespace tvx::ui::wx {

// 0 "Always", 1 "when rolled up", 2 "Never"; empty for a value no button
// names (the page then selects its hidden partner button).
std::optional<int> format_organization_summary_button(std::int32_t stored);

// The value of the first checked button, tested in the order always,
// rolled up, never; empty when none is (the stored value stays).
std::optional<std::int32_t> format_organization_summary_cells(bool always, bool rolledUp, bool never);

} // namespace tvx::ui::wx
