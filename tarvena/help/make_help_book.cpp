// make_help_book <pages folder> <book>: writes the help book, a zip of the
// folder's files (pages, project, contents and index), with the reference
// tables filled in where a page holds their marks.

#include "help_reference_pages.hpp"

#include "tvx/ui/wx/help_topics.hpp"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GeneratedPart {
  const char* mark;
  std::string (*html)();
};

const GeneratedPart generated_parts[] = {
    {"<!-- expression reference -->", tvx::app::expression_reference_html},
    {"<!-- keyboard shortcuts -->", tvx::app::keyboard_shortcuts_html},
};

int fail(const std::string& message) {
  std::fprintf(stderr, "make_help_book: %s\n", message.c_str());
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help_book <pages folder> <book>\n");
    return 2;
  }
  // The toolkit is not started: the book is written without a display, and
  // the zip streams and key names need none.
  const fs::path pages(argv[1]);
  const fs::path book(argv[2]);
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(pages, error)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[entry.path().filename().string()] = text.str();
  }
  if (error) {
    return fail("cannot read " + pages.string() + ": " + error.message());
  }
  for (const GeneratedPart& part : generated_parts) {
    bool placed = false;
    for (auto& [name, text] : files) {
      if (const std::size_t at = text.find(part.mark); at != std::string::npos) {
        text.replace(at, std::string_view(part.mark).size(), part.html());
        placed = true;
      }
    }
    if (!placed) {
      return fail(std::string("no page holds the mark ") + part.mark);
    }
  }
  // Every page a window opens is in the book.
  for (const tvx::ui::wx::HelpTopicPage& topic : tvx::ui::wx::help_topic_pages()) {
    if (!files.contains(topic.page)) {
      return fail(std::string("the page ") + topic.page + " of the topic \"" + topic.title + "\" is missing");
    }
  }

  // Written beside the book and moved over it, so that a failed run leaves
  // the book it found.
  fs::create_directories(book.parent_path(), error);
  const fs::path partial = book.string() + ".partial";
  {
    wxFFileOutputStream file(wxString::FromUTF8(partial.string()));
    if (!file.IsOk()) {
      return fail("cannot write " + partial.string());
    }
    wxZipOutputStream zip(file);
    for (const auto& [name, text] : files) {
      zip.PutNextEntry(wxString::FromUTF8(name));
      zip.Write(text.data(), text.size());
    }
    if (!zip.Close() || !file.Close()) {
      return fail("cannot write " + partial.string());
    }
  }
  fs::rename(partial, book, error);
  if (error) {
    return fail("cannot replace " + book.string() + ": " + error.message());
  }
  return 0;
}
