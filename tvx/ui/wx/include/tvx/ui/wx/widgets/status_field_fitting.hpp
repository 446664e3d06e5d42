#pragma once

// Status bar fields that keep their texts whole: a field set to a fixed
// width (zero or more) is made as wide as its text, and the fields of
// negative width share what is left, as the toolkit shares it.

class wxStatusBar;

namespace tvx::ui::wx {

// Each fixed-width field of the bar fitted to its present text, with the
// room the field's frame takes. Nothing changes while the widths fit.
void fit_status_fields(wxStatusBar& bar);

} // namespace tvx::ui::wx
