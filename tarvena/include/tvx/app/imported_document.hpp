#pragma once

// A project that an import produced becomes an open, unsaved document: it
// gets a path no open document has, next to the imported file, and its
// view builds the project's frame. Nothing is written to disk.

#include <filesystem>
#include <functional>
#include <memory>

class wxDocManager;

namespace tvx {
class Project;
}

namespace tvx::app {

class ProjectDocument;

// Whether an open document already has this path.
using OpenDocumentTest = std::function<bool(const std::filesystem::path&)>;

// `wanted` while no open document has it, else "{stem} n{extension}" in its
// folder for the first n from 1 that none has.
std::filesystem::path free_document_path(const std::filesystem::path& wanted, const OpenDocumentTest& taken);

// The name of the document an imported file becomes: the file's extension
// (from the last dot, a leading dot not counting) replaced by ".tqd", made
// free as above.
std::filesystem::path imported_document_path(const std::filesystem::path& chosen, const OpenDocumentTest& taken);

// The open documents' paths of a document manager, compared as file names.
OpenDocumentTest open_document_test(wxDocManager* manager);

// Creates a silent new document named `path`, hands it the project and has
// its template create the view, which is then shown. Null (logged) when the
// manager gives no project document; the project is destroyed then.
ProjectDocument* open_imported_project(wxDocManager* manager, std::unique_ptr<Project> project,
                                       const std::filesystem::path& path);

} // namespace tvx::app
