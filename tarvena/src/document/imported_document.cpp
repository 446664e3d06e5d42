#include "tvx/app/imported_document.hpp"

#include "tvx/app/column_fitting.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/docview.h>

#include <cstdint>
#include <string>

namespace tvx::app {

std::filesystem::path free_document_path(const std::filesystem::path& wanted, const OpenDocumentTest& taken) {
  std::filesystem::path candidate = wanted;
  const std::filesystem::path folder = wanted.parent_path();
  const std::string stem = wanted.stem().string();
  const std::string extension = wanted.extension().string();
  for (std::uint64_t n = 1; taken && taken(candidate); ++n) {
    candidate = folder / (stem + " " + std::to_string(n) + extension);
  }
  return candidate;
}

std::filesystem::path imported_document_path(const std::filesystem::path& chosen, const OpenDocumentTest& taken) {
  std::filesystem::path wanted = chosen;
  wanted.replace_extension(".tqd");
  return free_document_path(wanted, taken);
}

OpenDocumentTest open_document_test(wxDocManager* manager) {
  return [manager](const std::filesystem::path& path) {
    return manager != nullptr && manager->FindDocumentByPath(wxString(path.native())) != nullptr;
  };
}

ProjectDocument* open_imported_project(wxDocManager* manager, std::unique_ptr<Project> project,
                                       const std::filesystem::path& path) {
  const wxString name(path.native());
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(name, wxDOC_NEW | wxDOC_SILENT));
  if (document == nullptr) {
    TVX_LOG_ERROR("Could not create a document for the imported project '{}'", path.string());
    return nullptr;
  }
  if (project) {
    fit_columns_to_values(*project);
  }
  document->setProject(std::move(project));
  document->SetFilename(name, false);
  // The name the save question and the window list show: the file's, not
  // the "New Project" name a new document starts with.
  document->SetTitle(wxString(path.filename().native()));
  // The silent new document has no view yet: its view builds the frame.
  if (document->GetViewsVector().empty() && document->GetDocumentTemplate() != nullptr &&
      document->createViewForArrival() == nullptr) {
    TVX_LOG_ERROR("CreateView returned null view");
    // A document without a view cannot be reached: it goes, and its project.
    document->Modify(false);
    delete document;
    return nullptr;
  }
  document->showArrivedProject();
  return document;
}

} // namespace tvx::app
