#pragma once

// Small pure rules of the project frame: its title, what closing the last
// project does to the main frame, the tool-bar bitmap size and the zoom
// steps of the chart tools, and the quick filter's error text.

#include <cstddef>
#include <string>
#include <string_view>

namespace tvx::app {

// "{● }{name}{ Read-Only} - Tarvena 5": the name is the file path's last
// component, or the document's title when it has no path.
std::string project_frame_title(std::string_view file_path, std::string_view document_title, bool modified,
                                bool read_only);

enum class MainFrameAfterClose { Nothing, Show, Close };

// Closing the only open project with File > Close shows the main frame;
// closing it any other way asks the main frame to close.
MainFrameAfterClose main_frame_after_close(std::size_t documents_before_close, bool closed_by_file_close);

// The edge of a tool bitmap at the frame's vertical DPI: 40 pixels times
// the scale, which is 1.5 strictly between 1 and 2 and else the scale
// rounded down (never below 1).
int tool_bitmap_edge(double dpi);

// The zoom of a chart after "Zoom In" (+0.1) or "Zoom Out" (-0.1), kept
// within 0.2 to 4.0.
double zoomed_in(double zoom);
double zoomed_out(double zoom);

// The message of the quick filter's error tip: the expression's error, and
// for a text that is plain words (no brackets, quotes or operators) how to
// write a text search, since the box takes an expression.
std::string quick_filter_error_text(std::string_view typed, std::string_view error);

} // namespace tvx::app
