#pragma once

// Writes a timescaling into a layout element and reads one back, as the
// layouts writer and reader do.

#include "tvx/convert/project_file/timescaling_reader.hpp"
#include "tvx/convert/project_file/timescaling_writer.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"

#include "printed_xml.hpp"

#include <string>

namespace tvx::testing {

// "<gantt_layout critical_color=...>" with the timescaling's attributes and
// children (the critical display is read only beside a critical colour).
inline std::string printed_layout(const Timescaling& timescaling) {
  return printed_xml([&](ProjectXmlPrinter& printer) {
    XmlElementScope element(printer, "gantt_layout");
    printer.attribute("critical_color", "rgb(255, 0, 0)");
    tarvena::save_layout_timescaling_attributes(timescaling, printer);
    tarvena::save_layout_timescaling_children(timescaling, printer);
  });
}

// Reads the layout text into the timescaling of `layout`.
inline void read_layout(const std::string& text, GanttLayout& layout, Project& project,
                        FileFormatVersion version = {5, 7},
                        TimescalingLayoutKind kind = TimescalingLayoutKind::Gantt,
                        std::vector<std::unique_ptr<Filter>>* collected = nullptr) {
  const auto document = parsed_xml(text);
  ASSERT_NE(document->RootElement(), nullptr);
  load_layout_timescaling(layout.timescaling(), layout, *document->RootElement(), version, kind,
                          layout.comparisons(), project, collected);
}

} // namespace tvx::testing
