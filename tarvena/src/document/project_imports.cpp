/*
 * Takes the user from a choice of file to an open project. run_import settles the path, has the
 * reader fill a result and hands the finished project to prompts.open. The reader reports progress
 * and asks for projects through callbacks that share one display, and that display is closed
 * before an error box or the new document can appear. A failed read is reported in the file's
 * terms, a failed opening in the program's.
 */
#include "tvx/app/project_imports.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <exception>
#include <utility>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// The format's display, made when first needed and dropped before any box.
class LazyImportDisplay {
public:
  // Both arguments are kept by reference and must outlive this object.
  LazyImportDisplay(const ImportFormat& format, const ImportPrompts& prompts) : format_(format), prompts_(prompts) {}

  ImportProgressDisplay* get() {
    // Set before the factory runs, so a factory that is absent or gives null is not asked again.
    // After close() this returns null instead of making a second display.
    if (!made_) {
      made_ = true;
      if (prompts_.progressDisplay) {
        display_ = prompts_.progressDisplay(format_);
      }
    }
    return display_.get();
  }
  void close() { display_.reset(); }

private:
  const ImportFormat& format_;
  const ImportPrompts& prompts_;
  std::unique_ptr<ImportProgressDisplay> display_;
  bool made_ = false;
};

void show_import_failure(const ImportFormat& format, const ImportPrompts& prompts, const fs::path& path,
                         std::string_view reason) {
  if (prompts.error) {
    prompts.error(format.errorCaption, import_failure_text(path, reason));
  }
  TVX_LOG_INFO("Importing finished (failure)");
}

} // namespace

bool run_import(const ImportFormat& format, const ImportPrompts& prompts, const std::optional<fs::path>& chosen) {
  const std::optional<fs::path> path =
      chosen ? chosen
             : prompts.chooseFile ? prompts.chooseFile({std::string(format.dialogTitle), std::string(format.wildcard)})
                                  : std::nullopt;
  if (!path || path->empty()) {
    return false;
  }
  TVX_LOG_INFO("Importing '{}'", path->string());

  LazyImportDisplay display(format, prompts);
  // A format that asks its options first gets its display when the reader first reports progress
  // or asks for projects.
  if (!format.asksOptionsFirst) {
    display.get();
  }
  ImportRequest request;
  request.path = *path;
  request.progress = [&display](double fraction, std::string_view text) {
    if (ImportProgressDisplay* shown = display.get()) {
      shown->report(fraction, text);
    }
  };
  request.csvOptions = prompts.csvOptions;
  request.chooseProjects = [&display](const XerProjectList& projects) -> XerImportChoice {
    ImportProgressDisplay* shown = display.get();
    // Without a display there is nobody to ask, so the default options are the answer.
    return shown != nullptr ? shown->chooseProjects(projects) : XerImportChoice(XerImportOptions{});
  };

  ImportResult result;
  try {
    // Exceptions other than file_user_error are not handled here and pass on to the caller.
    result = read_import_file(format, request);
  } catch (const file_user_error& error) {
    display.close();
    show_import_failure(format, prompts, *path, error.userMessage());
    return false;
  }
  display.close();
  // A read that ends without a project and without an exception counts as not imported, and no
  // error box is shown.
  if (!result.project) {
    return false;
  }

  // What fails from here is the program's, not the file's.
  try {
    if (!prompts.open || !prompts.open(std::move(result.project), *path)) {
      TVX_LOG_ERROR("Could not create project document");
      show_import_failure(format, prompts, *path, "Could not import. Could not create project document");
      return false;
    }
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not open the imported project: {}", error.what());
    show_import_failure(format, prompts, *path, std::string("Could not import. ") + error.what());
    return false;
  }
  TVX_LOG_INFO("Importing finished (success)");
  return true;
}

} // namespace tvx::app
