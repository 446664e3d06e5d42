#pragma once

// The entry names of a zip archive in order, read with the toolkit's zip
// stream (empty when the file does not open): what the tests of written
// report archives compare.

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tvx::testing {

inline std::vector<std::string> zip_entry_names(const std::filesystem::path& archive) {
  std::vector<std::string> names;
  wxFFileInputStream file(wxString::FromUTF8(archive.string()));
  if (!file.IsOk()) {
    return names;
  }
  wxZipInputStream zip(file);
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
    names.push_back(entry->GetName().utf8_string());
  }
  return names;
}

} // namespace tvx::testing
