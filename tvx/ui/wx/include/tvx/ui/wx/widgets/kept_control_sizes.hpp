#pragma once

// The best sizes of controls whose items and texts never change, kept from
// one window to the next made like it. Measuring asks the toolkit for the
// preferred size of the whole control (millions of instructions for a
// choice of a dozen items), and a dialog made again makes the same controls.
// A size is kept for the toolkit's look (theme, font) and the font and
// scale of the window the control is made in: another of them measures
// again.

#include <wx/gdicmn.h>

#include <string_view>

class wxWindow;

namespace tvx::ui::wx {

// The size kept under `name` for a control made in `parent`; wxDefaultSize
// when there is none for the current look, font and scale.
wxSize kept_control_size(std::string_view name, const wxWindow& parent);

// Keeps the size a control made in `parent` measured at under `name`.
void keep_control_size(std::string_view name, const wxWindow& parent, const wxSize& size);

} // namespace tvx::ui::wx
