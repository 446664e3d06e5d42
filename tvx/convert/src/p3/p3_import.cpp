#include "tvx/convert/p3/p3_import.hpp"

namespace tvx {

P3ImportResult import_p3(std::string, const std::filesystem::path&, const P3ImportOptions&,
                         const std::function<void(int, int, const std::string&)>&) {
  return P3ImportResult(P3ImportError::EngineNotLoaded, "");
}

} // namespace tvx
