// Seeds for the fuzz targets that read project files, made from the sample
// schedules: each sample XER project is imported and saved as the program
// saves it, so that the fuzzers start from real files of the current form.
//   tvx_saved_samples tqd_load <sample folder> <output folder>
//     "p" + the saved file (and "q" + it, which the target compresses); a
//     sample too large for one fuzz input is saved with its first
//     activities only.
//   tvx_saved_samples layout_timescaling <sample folder> <output folder>
//     each saved layout element behind the first bytes that choose the
//     current version, the layout kind and the filter collection.

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>
#include <tinyxml2.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fuzz runs take inputs of up to 64 KB.
constexpr std::size_t largest_seed = 65535;

std::unique_ptr<tvx::Project> imported_sample(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  try {
    return tvx::import_xer(
        bytes,
        [](const tvx::XerProjectList&) -> tvx::XerImportChoice {
          return tvx::XerImportOptions{0, tvx::XerMultipleProjectAction::None};
        },
        [](double, std::string_view) {});
  } catch (const std::exception& error) {
    std::cerr << path.string() << ": " << error.what() << "\n";
    return nullptr;
  }
}

std::string saved_text(const tvx::Project& project) {
  std::string text;
  const std::error_code error = tvx::write_project_file(project, false, [&text](std::string_view bytes) {
    text.append(bytes);
    return std::error_code();
  });
  return error ? std::string() : text;
}

// The saved text, with fewer activities in every storepoint until it fits.
std::string fitting_text(tvx::Project& project) {
  std::string text = saved_text(project);
  for (std::size_t keep = 64; text.size() + 1 > largest_seed && keep > 0; keep /= 2) {
    for (const auto& storepoint : project.storepoints()) {
      while (storepoint->activities().size() > keep) {
        storepoint->deleteActivity(*storepoint->activities().back());
      }
    }
    text = saved_text(project);
  }
  return text;
}

void write_seed(const fs::path& path, std::string_view first, std::string_view rest) {
  std::ofstream(path, std::ios::binary) << first << rest;
}

void project_file_seeds(const std::string& base, tvx::Project& project, const fs::path& out) {
  const std::string text = fitting_text(project);
  if (text.empty() || text.size() + 1 > largest_seed) {
    return;
  }
  write_seed(out / (base + "-saved.tqd"), "p", text);
  write_seed(out / (base + "-saved-compressed.tqd"), "q", text);
}

void timescaling_seeds(const std::string& base, const tvx::Project& project, const fs::path& out) {
  const std::string text = saved_text(project);
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    return;
  }
  const tinyxml2::XMLElement* layouts =
      document.RootElement() ? document.RootElement()->FirstChildElement("layouts") : nullptr;
  int index = 0;
  for (const tinyxml2::XMLElement* layout = layouts ? layouts->FirstChildElement() : nullptr; layout;
       layout = layout->NextSiblingElement(), ++index) {
    tinyxml2::XMLPrinter printer(nullptr, true);
    layout->Accept(&printer);
    const std::string element(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    if (element.size() + 1 > largest_seed) {
      continue;
    }
    // Version 5.7 is the eighth of the target's versions; bit 8 chooses the
    // network kind and bit 16 the collection of filters.
    const bool network = std::string_view(layout->Name()) == "network_layout";
    const auto kind = static_cast<std::uint8_t>(7 | (network ? 8 : 0));
    for (const std::uint8_t first : {kind, static_cast<std::uint8_t>(kind | 16)}) {
      write_seed(out / (base + "-layout" + std::to_string(index) + "-" + std::to_string(first) + ".xml"),
                 std::string(1, static_cast<char>(first)), element);
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tvx_saved_samples tqd_load|layout_timescaling <sample folder> <output folder>\n";
    return 2;
  }
  spdlog::set_level(spdlog::level::off);
  const std::string target = argv[1];
  const fs::path samples = fs::path(argv[2]) / "xer";
  const fs::path out = argv[3];
  std::error_code error;
  fs::create_directories(out, error);
  if (!fs::is_directory(samples, error)) {
    return 0; // no samples: the hand-made seeds only
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(samples, error)) {
    if (entry.path().extension() == ".xer") {
      files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) {
    auto project = imported_sample(file);
    if (!project) {
      continue;
    }
    const std::string base = file.stem().string();
    if (target == "tqd_load") {
      project_file_seeds(base, *project, out);
    } else if (target == "layout_timescaling") {
      timescaling_seeds(base, *project, out);
    }
  }
  return 0;
}
