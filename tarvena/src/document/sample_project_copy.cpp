/*
 * Answers questions about paths around the samples folder: whether a file lies directly in it,
 * which recent folder lies outside it, and which free name a sample's copy can take. The
 * filesystem queries take an error_code, so a path that cannot be examined counts as a no.
 */
#include "tvx/app/sample_project_copy.hpp"

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <system_error>

namespace tvx::app {

namespace fs = std::filesystem;

bool is_sample_project(const fs::path& file, const fs::path& samples_folder) {
  if (samples_folder.empty() || file.empty()) {
    return false;
  }
  std::error_code error;
  const fs::path folder = fs::absolute(file, error).lexically_normal().parent_path();
  // This sees through links and different spellings, but needs paths that exist; otherwise the
  // normalized texts are compared below.
  if (fs::equivalent(folder, samples_folder, error)) {
    return true;
  }
  const fs::path samples = fs::absolute(samples_folder, error).lexically_normal();
  // A trailing slash leaves no filename: "/a/samples/" is compared as "/a/samples".
  return folder == (samples.has_filename() ? samples : samples.parent_path());
}

fs::path user_documents_folder() {
  const fs::path documents(wxStandardPaths::Get().GetDocumentsDir().utf8_string());
  std::error_code error;
  if (!documents.empty() && fs::is_directory(documents, error)) {
    return documents;
  }
  return fs::path(wxGetHomeDir().utf8_string());
}

fs::path first_folder_outside_samples(const std::vector<fs::path>& recent, const fs::path& samples_folder,
                                      const fs::path& fallback) {
  for (const fs::path& file : recent) {
    std::error_code error;
    if (!file.empty() && !is_sample_project(file, samples_folder) && fs::is_directory(file.parent_path(), error)) {
      return file.parent_path();
    }
  }
  return fallback;
}

fs::path sample_copy_path(const fs::path& sample, const fs::path& folder, const OpenDocumentTest& taken) {
  return free_document_path(folder / sample.filename(), taken);
}

} // namespace tvx::app
