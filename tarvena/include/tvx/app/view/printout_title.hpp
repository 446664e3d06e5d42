#pragma once

// The title a chart printout carries: "{project} - {layout}", the project
// named by its document title, else its path, else "Tarvena Project".

#include <string>
#include <string_view>

namespace tvx::app {

std::string printout_title(std::string_view document_title, std::string_view document_path,
                           std::string_view layout_name);

} // namespace tvx::app
