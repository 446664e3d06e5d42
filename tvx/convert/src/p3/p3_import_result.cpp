/*
 * Carries the outcome of an import, either a project or an error kind with its message, and turns
 * the error into readable text.
 */
#include "tvx/convert/p3/p3_import_result.hpp"

#include "tvx/core/project/project.hpp"

#include <array>
#include <utility>

namespace tvx {

P3ImportResult::P3ImportResult() = default;
P3ImportResult::P3ImportResult(std::unique_ptr<Project> imported) : project(std::move(imported)) {}
P3ImportResult::P3ImportResult(P3ImportError kind, std::string text) : error(kind), message(std::move(text)) {}
P3ImportResult::P3ImportResult(std::string text, std::int32_t recordManagerStatus)
    : error(P3ImportError::EngineError), message(std::move(text)), status(recordManagerStatus) {}
// Destroying or moving the project pointer needs the complete Project type, which this source
// includes, so these members are defined here.
P3ImportResult::~P3ImportResult() = default;
P3ImportResult::P3ImportResult(P3ImportResult&&) noexcept = default;
P3ImportResult& P3ImportResult::operator=(P3ImportResult&&) noexcept = default;

// Both conditions count: a result built from a null project is not ok even without an error kind.
bool P3ImportResult::ok() const { return project != nullptr && error == P3ImportError::None; }

std::string p3_import_error_text(const P3ImportResult& result) {
  // Indexed by the kind; the kinds with a message get it appended.
  static constexpr std::array<const char*, 8> texts{
      "An unknown error occurred",
      "Database engine could not be loaded.",
      "Database engine could not find database files.",
      "Database engine returned an error: ",
      "The project you are importing is not using daily calendar types. Only projects with daily calendar types "
      "are supported.",
      "Database not found.",
      "Database table not found.",
      "An unexpected error occurred: ",
  };
  // The order of the texts must follow the enum values. A value beyond the table falls back to the
  // first text. An Unexpected error with message "disk full" reads "An unexpected error occurred:
  // disk full".
  const auto index = static_cast<std::size_t>(result.error);
  if (index >= texts.size()) {
    return texts[0];
  }
  std::string text = texts[index];
  if (result.error == P3ImportError::EngineError || result.error == P3ImportError::Unexpected) {
    text += result.message;
  }
  return text;
}

} // namespace tvx
