#pragma once

// The program's sample projects open as copies: the document never names
// the sample's file (read-only in an installed program, and shared by every
// user), so Save asks where to write and offers, as the exports do, the
// user's documents folder.

#include "tvx/app/imported_document.hpp"

#include <filesystem>
#include <vector>

namespace tvx::app {

// Whether `file` lies directly in the samples folder (compared as files
// where both exist, else as normalised absolute paths). An empty folder
// holds nothing.
bool is_sample_project(const std::filesystem::path& file, const std::filesystem::path& samples_folder);

// The user's documents folder when it exists, else the home folder.
std::filesystem::path user_documents_folder();

// The folder the file dialogs start in until the user picks one: that of the
// most recent file (first of `recent`) outside the samples folder whose
// folder exists, else `fallback`. The samples the program lists on its
// first start are no place to save into.
std::filesystem::path first_folder_outside_samples(const std::vector<std::filesystem::path>& recent,
                                                   const std::filesystem::path& samples_folder,
                                                   const std::filesystem::path& fallback);

// The file name a copy of the sample is offered under: the sample's name in
// `folder`, made free of the open documents' names (free_document_path).
std::filesystem::path sample_copy_path(const std::filesystem::path& sample, const std::filesystem::path& folder,
                                       const OpenDocumentTest& taken);

} // namespace tvx::app
