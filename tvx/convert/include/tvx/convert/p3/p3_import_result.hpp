#pragma once

// What passes between the P3 and SureTrak import command and its two
// importers (the conversion server and the local record manager): the
// branding, the user's options and the result of one project.

#include <cstdint>
#include <memory>
#include <string>

namespace tvx {
class Project;
}

// Which product the import command speaks for; both read alike.
enum class P3FormatBranding : std::int32_t { P3 = 0, SureTrak = 1 };

namespace tvx {

struct P3ImportOptions {
  // 0: organise by activity codes; 1: by the WBS.
  std::int32_t defaultOrganization = 0;
  // 0: code and value short names; 1: their descriptions when available.
  std::int32_t codeNaming = 0;
  // 1: also keep the P3 scheduling data in user-defined fields.
  std::int32_t createComparisonUdfs = 0;
};

enum class P3ImportError : std::int32_t {
  None = 0,
  EngineNotLoaded = 1,
  EngineFilesNotFound = 2,
  EngineError = 3,
  NonDailyCalendars = 4,
  DatabaseNotFound = 5,
  TableNotFound = 6,
  Unexpected = 7,
};

struct P3ImportResult {
  P3ImportResult();
  explicit P3ImportResult(std::unique_ptr<Project> imported);
  P3ImportResult(P3ImportError kind, std::string text);
  P3ImportResult(std::string text, std::int32_t recordManagerStatus);
  ~P3ImportResult();
  P3ImportResult(P3ImportResult&&) noexcept;
  P3ImportResult& operator=(P3ImportResult&&) noexcept;
  P3ImportResult(const P3ImportResult&) = delete;
  P3ImportResult& operator=(const P3ImportResult&) = delete;

  // A project and no error.
  bool ok() const;

  std::unique_ptr<Project> project;
  P3ImportError error = P3ImportError::None;
  std::string message;
  std::int32_t status = 0;
};

// The text the import command shows for a failed result: its kind's text,
// with the message behind it for EngineError and Unexpected; "An unknown
// error occurred" for None.
std::string p3_import_error_text(const P3ImportResult& result);

} // namespace tvx
