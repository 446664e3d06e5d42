/*
 * Compares the embedded table of files with the icon folder on disk, then checks how the table is
 * sorted and searched. The folder named by TVX_UI_WX_ICON_DIR is the reference: its entry count
 * and file bytes must agree with what embedded_files() lists and get_embedded_file() returns. The
 * remaining cases cover the order of names, the placeholders inside the template files and the
 * exception for an unknown name.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tvx {
namespace {

// Binary mode keeps the bytes unconverted, so the text can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string icon_file_text(std::string_view name) {
  std::ifstream in(std::filesystem::path(TVX_UI_WX_ICON_DIR) / std::string(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EmbeddedFiles, EveryFileIsFoundWithItsBytesAndATrailingNul) {
  const auto files = embedded_files();
  // One entry for every icon file of the folder.
  std::size_t icons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TVX_UI_WX_ICON_DIR)) {
    const std::string extension = entry.path().extension().string();
    icons += extension == ".svg" || extension == ".template-svg" ? 1 : 0;
  }
  ASSERT_EQ(files.size(), icons);
  for (const EmbeddedFile& file : files) {
    SCOPED_TRACE(std::string(file.name));
    const std::string_view found = get_embedded_file(file.name);
    // Comparing addresses shows that the lookup hands out a view of the table's own storage, not a
    // copy.
    EXPECT_EQ(found.data(), file.contents.data());
    EXPECT_EQ(found, icon_file_text(file.name));
    // This reads one byte past the view, so the storage must hold a terminator that the size does
    // not count.
    EXPECT_EQ(found.data()[found.size()], '\0');
    EXPECT_EQ(found.find('\0'), std::string_view::npos);
  }
}

TEST(EmbeddedFiles, TheTableIsInByteOrderOfNames) {
  const auto files = embedded_files();
  for (std::size_t i = 1; i < files.size(); ++i) {
    // The strict comparison rules out duplicate names as well as wrong order.
    EXPECT_LT(files[i - 1].name, files[i].name);
  }
  std::size_t two = 0, plain = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    two = files[i].name == "icon-alphabetical-sorting-2.svg" ? i : two;
    plain = files[i].name == "icon-alphabetical-sorting.svg" ? i : plain;
  }
  // The names first differ after "sorting", where '-' (0x2D) sorts before '.' (0x2E), so the "-2"
  // file comes first.
  EXPECT_LT(two, plain);
}

TEST(EmbeddedFiles, TemplatesCarryTheirPlaceholders) {
  const std::string_view bar = get_embedded_file("bar-32.template-svg");
  EXPECT_NE(bar.find("fill=\"#{BAR_HEX_COLOR}\""), std::string_view::npos);
  EXPECT_NE(bar.find("fill=\"#{BAR_OUTLINE_HEX_COLOR}\""), std::string_view::npos);
  for (const char* name : {"activity-code-32.template-svg", "activity-codes-32.template-svg"}) {
    const std::string_view text = get_embedded_file(name);
    std::size_t fills = 0, outlines = 0;
    // The step past each hit keeps the next search from finding the same placeholder again.
    for (std::size_t at = 0; (at = text.find("#{CODE_HEX_COLOR}", at)) != std::string_view::npos; ++at) {
      ++fills;
    }
    for (std::size_t at = 0; (at = text.find("#{CODE_OUTLINE_HEX_COLOR}", at)) != std::string_view::npos; ++at) {
      ++outlines;
    }
    EXPECT_EQ(fills, 2u) << name;
    EXPECT_EQ(outlines, 2u) << name;
  }
}

TEST(EmbeddedFiles, NamesMustMatchExactly) {
  // The names vary case, folder prefix, leading space and missing extension, and include the empty
  // name, so no normalising is allowed in the lookup.
  for (const char* name : {"ICON-ARROW.SVG", "icons/icon-arrow.svg", "", " icon-arrow.svg", "icon-arrow"}) {
    SCOPED_TRACE(name);
    try {
      get_embedded_file(name);
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Unknown embedded filename");
    }
  }
  EXPECT_FALSE(get_embedded_file("icon-arrow.svg").empty());
}

} // namespace
} // namespace tvx
