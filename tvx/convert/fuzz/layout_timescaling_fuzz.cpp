// Arbitrary bytes as a layout element: reading its timescaling must end in
// a timescaling or in attribute_conversion_error, never in a crash, a hang,
// a leak or another exception. The first byte chooses the file version and
// the layout kind, so that the current and the older forms of bars and
// sightlines are all reached.

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/timescaling_reader.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>
#include <tinyxml2.h>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) {
    return 0;
  }
  static constexpr std::array<tvx::FileFormatVersion, 8> versions{
      {{0, 19}, {0, 28}, {0, 29}, {4, 4}, {5, 0}, {5, 3}, {5, 6}, {5, 7}}};
  const tvx::FileFormatVersion version = versions[data[0] % versions.size()];
  const auto kind = (data[0] & 8U) != 0 ? tvx::TimescalingLayoutKind::Network : tvx::TimescalingLayoutKind::Gantt;
  tinyxml2::XMLDocument document;
  if (document.Parse(reinterpret_cast<const char*>(data + 1), size - 1) != tinyxml2::XML_SUCCESS ||
      !document.RootElement()) {
    return 0;
  }
  tvx::Project project;
  project.addDefaultFilters();
  tvx::GanttLayout layout(boost::uuids::uuid{}, "Fuzzed");
  std::vector<std::unique_ptr<tvx::Filter>> collected;
  try {
    tvx::load_layout_timescaling(layout.timescaling(), layout, *document.RootElement(), version, kind,
                                 layout.comparisons(), project, (data[0] & 16U) != 0 ? &collected : nullptr);
  } catch (const tvx::attribute_conversion_error&) {
  }
  return 0;
}
