#pragma once

// In-chart controls drawn into a pane without any toolkit window: a push
// button, a drop-down showing the current choice, and the list it opens.
// Between frames they rely on the pack's active record only.

#include "tvx/core/values/color.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvx::render {

// A button whose bottom-right corner lies on the point; true in the frame
// in which a press on it is released over it. The font is resolved to the
// platform's default font when it has no handle.
bool button(std::string label, point_di point, const Pane& pane, RenderPack& pack, const Color& fill,
            const Color& text, NativeFont& font, rect_di* outRect = nullptr);

// A drop-down whose bottom-right corner lies on the point; the index chosen
// in this frame. A click opens its list (kept open as a popup across
// frames). The choices must not be empty.
std::optional<int> dropdown(std::span<const std::string_view> choices, int index, point_di point, const Pane& pane,
                            RenderPack& pack, const Color& fill, const Color& text, NativeFont& font,
                            rect_di* outRect = nullptr);

// The list of a drop-down; the index of the row clicked in this frame.
std::optional<int> list(std::span<const std::string_view> choices, int highlighted, point_di point, const Pane& pane,
                        RenderPack& pack, Anchor anchor, const Color& fill, const Color& text, NativeFont& font,
                        rect_di* outRect, double minimumWidth);

} // namespace tvx::render
