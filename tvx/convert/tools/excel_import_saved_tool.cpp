// Imports workbooks as the program's Excel import does and writes what came
// of each as the program saves it, so that two builds of the import can be
// compared byte for byte: the project file's text with every UUID replaced
// by its number of first appearance, then the import's messages. The clock
// is fixed and the UUIDs are drawn from a fixed seed (this tool's own
// generate_uuid, linked in place of the program's), so that creation dates
// and the order of what the file sorts by UUID agree.
//   tvx_excel_import_saved <output folder> <workbook>...
//     <output folder>/<workbook's name>.saved for each workbook;
//   tvx_excel_import_saved <output folder> --sample
//     the replicated XER sample exported as a workbook (sample.xlsx) first,
//     then imported as the others are.

#include "xer_sample_files.hpp"

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <boost/random/mersenne_twister.hpp>
#include <spdlog/spdlog.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;
namespace pt = boost::posix_time;

class SavedClock final : public tvx::Clock {
public:
  pt::ptime localNow() const override { return pt::ptime(boost::gregorian::date(2026, 3, 2), pt::hours(9)); }
  pt::ptime universalNow() const override { return localNow(); }
};

} // namespace

// As the program's, from a fixed seed.
boost::uuids::uuid tvx::generate_uuid() {
  static boost::random::mt19937 engine(20260302u);
  boost::uuids::uuid id;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i % 4 == 0) {
      value = static_cast<std::uint32_t>(engine());
    }
    id.data[i] = static_cast<std::uint8_t>(value >> (8 * (i % 4)));
  }
  id.data[8] = static_cast<std::uint8_t>((id.data[8] & 0x3F) | 0x80);
  id.data[6] = static_cast<std::uint8_t>((id.data[6] & 0x0F) | 0x40);
  return id;
}

namespace {

bool is_uuid_at(const std::string& text, std::size_t at) {
  static constexpr std::string_view shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (at + shape.size() > text.size()) {
    return false;
  }
  for (std::size_t k = 0; k < shape.size(); ++k) {
    const char c = text[at + k];
    if (shape[k] == '-' ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

// Every UUID replaced by "uuid-<n>", n counted by first appearance.
std::string numbered_uuids(const std::string& text) {
  std::unordered_map<std::string, std::size_t> numbers;
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (is_uuid_at(text, at)) {
      const auto [place, added] = numbers.try_emplace(text.substr(at, 36), numbers.size());
      out += "uuid-" + std::to_string(place->second);
      at += 36;
    } else {
      out += text[at++];
    }
  }
  return out;
}

bool save_import(const fs::path& workbook, const fs::path& output) {
  const tvx::ImportResult result = tvx::import_excel(workbook);
  std::string text;
  if (result.project) {
    const std::error_code error = tvx::write_project_file(*result.project, false, [&text](std::string_view bytes) {
      text.append(bytes);
      return std::error_code();
    });
    if (error) {
      std::cerr << workbook.string() << ": the project could not be saved\n";
      return false;
    }
  } else {
    text = "(no project)\n";
  }
  text = numbered_uuids(text);
  text += "\n--- messages\n";
  for (const tvx::ImportMessage& message : result.messages) {
    text += std::to_string(static_cast<int>(message.kind)) + " (" + std::to_string(message.row) + ", " +
            std::to_string(message.column) + ") " + message.text + "\n";
  }
  std::ofstream out(output / (workbook.filename().string() + ".saved"), std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tvx_excel_import_saved <output folder> (--sample | <workbook>...)\n";
    return 2;
  }
  spdlog::set_level(spdlog::level::off);
  (void)tvx::set_clock(std::make_shared<SavedClock>());
  const fs::path output = argv[1];
  fs::create_directories(output);
  bool ok = true;
  for (int k = 2; k < argc; ++k) {
    fs::path workbook = argv[k];
    if (workbook == "--sample") {
      const auto sample = xer_sample_files::import_replicated_sample();
      workbook = output / "sample.xlsx";
      if (!sample.layout || !tvx::export_excel(*sample.layout->getStorepoint(), workbook)) {
        std::cerr << "the replicated sample could not be made or exported\n";
        ok = false;
        continue;
      }
    }
    ok = save_import(workbook, output) && ok;
  }
  return ok ? 0 : 1;
}
