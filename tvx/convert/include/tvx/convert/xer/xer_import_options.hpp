#pragma once

// What the caller of an XER import hands it besides the file: the choice it
// makes once the file's projects are known (cancel, or how to place the
// projects), and where progress goes.

#include "tvx/convert/file_format/file_progress.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

// The chooser's answer that cancels the import.
struct cancel_import_t {
  friend bool operator==(const cancel_import_t&, const cancel_import_t&) = default;
};

// How the projects of a file are placed into storepoints.
enum class XerMultipleProjectAction : std::int32_t {
  None = 0,                 // no choice was offered: all projects into one storepoint
  Combine = 1,              // all projects into one storepoint, IDs prefixed per project
  StorepointPerProject = 2, // one storepoint per project
};

struct XerImportOptions {
  // 1: keep the file's own dates and floats in "(Imported)" fields.
  std::int32_t createComparisonUdfs = 0;
  XerMultipleProjectAction multipleProjectAction = XerMultipleProjectAction::None;

  friend bool operator==(const XerImportOptions&, const XerImportOptions&) = default;
};

using XerImportChoice = std::variant<cancel_import_t, XerImportOptions>;

// The projects of a file as the chooser sees them: (name, proj_id) in
// ascending proj_id order; "Unnamed project" for a project without a name.
using XerProjectList = std::vector<std::pair<std::string, std::int32_t>>;

// Asked once, after the file is staged and before anything is created.
using XerImportChooser = std::function<XerImportChoice(const XerProjectList& projects)>;

} // namespace tvx
