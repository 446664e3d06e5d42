/*
 * Default construction takes the next number of a file-wide counter, beginning at 1.
 */
#include "tvx/app/chart/layout_view_operations.hpp"

namespace tvx::app {
namespace {

std::uint64_t last_chart_page_serial = 0;

} // namespace

LayoutViewOperations::LayoutViewOperations() : serial_(++last_chart_page_serial) {}

} // namespace tvx::app
