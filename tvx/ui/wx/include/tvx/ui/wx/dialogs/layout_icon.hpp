#pragma once

// The icon a layout list shows for a layout's kind.

namespace tvx {
class Layout;
}

namespace tvx::ui::wx {

// "gantt-layout-32.svg", "network-layout-32.svg", or "icon-remove-image.svg"
// for any other kind.
const char* layout_icon_name(const Layout* layout);

} // namespace tvx::ui::wx
