// The developer menu's project file tools: decompressing a project file,
// an XER file's tables in a SQLite database, and many projects to XER.

#include "tvx/app/main_project_file_tools.hpp"
#include "tvx/app/main_developer_tools.hpp"
#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/file_extension.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/tqd_header.hpp"
#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/convert/xer/xer_to_sqlite_file.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/project_short_name.hpp"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace tvx::app {
namespace {

// Upper bound on the bytes read in search of the header line; a line feed beyond it is not found.
constexpr std::size_t project_tools_header_window = 128;
constexpr std::size_t project_tools_chunk = 256 * 1024;

// The header line and how many bytes it and its line feed take.
struct ProjectToolsHeader {
  std::string line;
  std::size_t length = 0;
};

// Reads the start of the file and splits off the first line. An empty or unreadable file gives no
// header. The stream is left past the header, so a caller that goes on reading must seek to
// `length`.
std::optional<ProjectToolsHeader> read_project_tools_header(std::ifstream& in) {
  std::array<char, project_tools_header_window> start{};
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  const auto count = static_cast<std::size_t>(in.gcount());
  if (count == 0) {
    return std::nullopt;
  }
  const std::string_view bytes(start.data(), count);
  const std::size_t feed = bytes.find('\n');
  ProjectToolsHeader header;
  // With no line feed in the window, a limited prefix serves as the line and nothing is added for
  // a feed.
  if (feed == std::string_view::npos) {
    header.line = std::string(bytes.substr(0, tqd_header_search_length));
    header.length = header.line.size();
  } else {
    header.line = std::string(bytes.substr(0, feed));
    // The feed itself is counted: "ABC" plus a line feed gives length 4, the offset of the first
    // data byte.
    header.length = feed + 1;
  }
  return header;
}

bool project_tools_header_compressed(const ProjectToolsHeader& header) {
  return is_tqd_header(header.line) && tqd_header_is_compressed(header.line);
}

wxString project_tools_text(const std::filesystem::path& path) { return wxString::FromUTF8(path.string()); }

std::filesystem::path project_tools_path(const wxString& path) { return std::filesystem::path(path.utf8_string()); }

} // namespace

// A file that cannot be opened answers false, just like one that is not compressed.
bool is_compressed_project_file(const std::filesystem::path& source) {
  std::ifstream in(source, std::ios::binary);
  const std::optional<ProjectToolsHeader> header = in ? read_project_tools_header(in) : std::nullopt;
  return header && project_tools_header_compressed(*header);
}

// Inflates the data after the header line into `target` in chunks, so memory use does not grow
// with the project. The header is not copied to the output. `target` is replaced only on Done or
// Damaged; every other outcome leaves an existing file there as it was.
DecompressOutcome decompress_project_file(const std::filesystem::path& source, const std::filesystem::path& target,
                                          std::uint64_t limit) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    return DecompressOutcome::Unreadable;
  }
  const std::optional<ProjectToolsHeader> header = read_project_tools_header(in);
  if (!header || !project_tools_header_compressed(*header)) {
    return DecompressOutcome::NotCompressed;
  }
  // A file shorter than the header window has set the end-of-file and fail bits, and those would
  // make later reads fail.
  in.clear();
  in.seekg(static_cast<std::streamoff>(header->length));

  // Written beside the target and renamed over it at the end.
  std::filesystem::path part = target;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  if (!out) {
    return DecompressOutcome::CannotWrite;
  }
  z_stream stream{};
  // 15 is the largest window size, and adding 32 makes zlib detect a zlib or gzip header by
  // itself.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {
    return DecompressOutcome::CannotWrite;
  }
  std::vector<unsigned char> input(project_tools_chunk);
  std::vector<unsigned char> output(project_tools_chunk);
  std::uint64_t written = 0;
  DecompressOutcome outcome = DecompressOutcome::Done;
  int status = Z_OK;
  // The outer loop feeds input and the inner one drains output. It ends at the stream's own end
  // mark, so bytes after that mark are ignored.
  while (status != Z_STREAM_END && outcome == DecompressOutcome::Done) {
    in.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(in.gcount());
    if (stream.avail_in == 0) {
      // The data ended before the stream did.
      outcome = DecompressOutcome::Damaged;
      break;
    }
    // One input chunk can expand to many output chunks. A full output buffer means more may be
    // pending, so inflate is called again before new input is read.
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      status = inflate(&stream, Z_NO_FLUSH);
      // Z_BUF_ERROR only means that no progress was possible, as when the previous call filled the
      // buffer exactly and used up the input. Other codes mark damage, but there is no break: what
      // was produced before the fault is still written below.
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        outcome = DecompressOutcome::Damaged;
      }
      const std::size_t produced = output.size() - stream.avail_out;
      // Tested before writing, so the part file never grows past the limit. With a limit of 100
      // and 90 bytes written, a further 11 stop the work while 10 pass.
      if (written + produced > limit) {
        outcome = DecompressOutcome::TooLarge;
        break;
      }
      out.write(reinterpret_cast<const char*>(output.data()), static_cast<std::streamsize>(produced));
      written += produced;
      if (!out) {
        outcome = DecompressOutcome::CannotWrite;
        break;
      }
    } while (outcome == DecompressOutcome::Done && stream.avail_out == 0 && status != Z_STREAM_END);
  }
  inflateEnd(&stream);
  out.close();
  std::error_code error;
  // Closing flushes the last buffered bytes, so a full disk may show only now; that is why out is
  // tested after close. A write failure takes precedence over Damaged.
  if (outcome == DecompressOutcome::TooLarge || outcome == DecompressOutcome::CannotWrite || out.fail()) {
    std::filesystem::remove(part, error);
    return outcome == DecompressOutcome::TooLarge ? outcome : DecompressOutcome::CannotWrite;
  }
  // The part file is in the same directory as the target, which keeps the rename within one file
  // system.
  std::filesystem::rename(part, target, error);
  if (error) {
    std::filesystem::remove(part, error);
    return DecompressOutcome::CannotWrite;
  }
  // Either Done or Damaged: a damaged project keeps the text recovered so far, and the caller is
  // told so.
  return outcome;
}

// "plan.tqd" becomes "plan (decompressed).tqd", so the proposed name differs from the source.
std::string decompressed_file_name(const std::filesystem::path& chosen) {
  return chosen.stem().string() + " (decompressed)" + chosen.extension().string();
}

// Each byte of this encoding is the code point of the same number, so no input can be invalid.
// Bytes from 0x80 up take two bytes in UTF-8.
std::string iso_8859_1_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // The top two bits go into the first byte and the low six into the second: 0xE9 gives 0xC0 +
      // 3 = 0xC3 and 0x80 + 0x29 = 0xA9.
      out += static_cast<char>(0xC0 + (byte >> 6));
      out += static_cast<char>(0x80 + (byte & 0x3F));
    }
  }
  return out;
}

// Checks the setting again even though the menu is hidden without it, because a command can arrive
// by another route than the menu.
void MainTarvenaFrame::onDevtoolsDecompressProject(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  wxFileDialog open(this, "Choose a file", wxEmptyString, wxEmptyString, "Tarvena files (*.tqd)|*.tqd",
                    wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (open.ShowModal() != wxID_OK) {
    return;
  }
  const std::filesystem::path source = project_tools_path(open.GetPath());
  // Tested before the save dialog, so nobody is asked for a target that would not be used.
  if (!is_compressed_project_file(source)) {
    TVX_LOG_INFO("'{}' is not a compressed project file", source.string());
    return;
  }
  wxFileDialog save(this, "Save decompressed file", wxEmptyString, wxString::FromUTF8(decompressed_file_name(source)),
                    "Tarvena files (*.tqd)|*.tqd", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (save.ShowModal() != wxID_OK) {
    return;
  }
  const std::filesystem::path target = project_tools_path(save.GetPath());
  switch (decompress_project_file(source, target)) {
  // These three show no box. Unreadable and NotCompressed can arise only if the file changed since
  // the check above.
  case DecompressOutcome::Done:
  case DecompressOutcome::Unreadable:
  case DecompressOutcome::NotCompressed:
    break;
  case DecompressOutcome::Damaged:
    wxMessageBox("The project file is damaged: only the text before the damage was written.", "Decompress project",
                 wxOK | wxICON_WARNING, this);
    break;
  case DecompressOutcome::TooLarge:
    wxMessageBox("The decompressed project would be larger than 2 GiB; nothing was written.", "Decompress project",
                 wxOK | wxICON_ERROR, this);
    break;
  case DecompressOutcome::CannotWrite:
    wxMessageBox(wxString::Format("Could not write \"%s\".", project_tools_text(target)), "Decompress project",
                 wxOK | wxICON_ERROR, this);
    break;
  }
}

// Reads the whole XER file into memory, converts its text to UTF-8 and writes the tables to the
// chosen database.
void MainTarvenaFrame::onDevtoolsXerToSqlite(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  wxFileDialog open(this, "XER file...", wxEmptyString, wxEmptyString, "XER Files|*.xer;*.txt",
                    wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (open.ShowModal() != wxID_OK) {
    return;
  }
  const std::filesystem::path source = project_tools_path(open.GetPath());
  std::filesystem::path proposed = source.filename();
  // Only the proposed name changes: "plan.xer" is offered as "plan.sqlite3" in the source's
  // directory.
  proposed.replace_extension(".sqlite3");
  wxFileDialog save(this, "Sqlite3 Database File...", project_tools_text(source.parent_path()),
                    project_tools_text(proposed), "SQLITE3 Files|*.sqlite3", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (save.ShowModal() != wxID_OK) {
    return;
  }
  std::ifstream in(source, std::ios::binary);
  std::ostringstream bytes;
  if (in) {
    bytes << in.rdbuf();
  }
  const std::string text = bytes.str();
  // An unreadable file and an empty one both end up here as empty text and get the same message.
  if (text.empty()) {
    wxMessageBox("Could not read the XER file.", "XER to Sqlite3 Database", wxOK | wxICON_ERROR, this);
    return;
  }
  // The name can be typed without an extension, so it is settled here before writing.
  const std::filesystem::path database = ensure_file_extension(project_tools_path(save.GetPath()), ".sqlite3");
  // The conversion reports failure by exception; caught here, it becomes a message box and does
  // not leave the event handler.
  try {
    xer_text_to_sqlite3_file(iso_8859_1_to_utf8(text), database);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("XER to SQLite failed: {}", error.what());
    wxMessageBox(wxString::FromUTF8(error.what()), "XER to Sqlite3 Database", wxOK | wxICON_ERROR, this);
  }
}

// Gathers the input paths and leaves the work to mass_export_to_xer, supplying only the question
// about existing files. Files that were left out are listed in one box at the end, so a long run
// is not interrupted by each failure.
void MainTarvenaFrame::onDevtoolsMassExportToXer(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  wxFileDialog open(this, "Choose a file", wxEmptyString, wxEmptyString, "Tarvena files (*.tqd)|*.tqd",
                    wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (open.ShowModal() != wxID_OK) {
    return;
  }
  wxArrayString chosen;
  open.GetPaths(chosen);
  std::vector<std::filesystem::path> inputs;
  for (const wxString& path : chosen) {
    inputs.push_back(project_tools_path(path));
  }
  const std::vector<std::string> skipped = mass_export_to_xer(inputs, [this](std::size_t existing) {
    return wxMessageBox(wxString::Format("%zu XER files exist already. Replace them?", existing), "Mass Export to XER",
                        wxYES_NO | wxICON_QUESTION, this) == wxYES;
  });
  if (!skipped.empty()) {
    wxString list;
    for (const std::string& line : skipped) {
      list += "\n" + wxString::FromUTF8(line);
    }
    wxMessageBox("These files were not exported:" + list, "Mass Export to XER", wxOK | wxICON_WARNING, this);
  }
}

// Packs one project into an export job and writes it with the XER format. Its parameters match the
// writer call in mass_export_to_xer. The job holds pointers to project and layout, which must
// therefore live until this returns.
bool write_mass_export_xer_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                                const XerExportOptions& options) {
  ExportJob job;
  job.project = &project;
  job.ganttLayout = &layout;
  job.storepoint = layout.getStorepoint();
  job.xerOptions = options;
  return write_export_file(export_format(ExportKind::Xer), job, target);
}

// Works in two passes: the first counts the outputs that exist, the second exports. The result has
// one line per input left out, and is empty when all were written. Both callbacks are parameters,
// so the loop needs no window and no fixed way of writing.
std::vector<std::string> mass_export_to_xer(const std::vector<std::filesystem::path>& inputs,
                                            const std::function<bool(std::size_t existing)>& replace_existing,
                                            const MassExportWriter& writer) {
  std::size_t existing = 0;
  for (const std::filesystem::path& input : inputs) {
    std::filesystem::path output = input;
    output.replace_extension(".xer");
    std::error_code error;
    // The error overload keeps an unreachable path from throwing; it then counts as not existing.
    existing += std::filesystem::exists(output, error) ? 1 : 0;
  }
  // The question is asked at most once, and not at all when nothing would be replaced. A "no" does
  // not cancel the run: inputs without an XER file are still exported.
  const bool replace = existing == 0 || replace_existing(existing);
  std::vector<std::string> skipped;
  for (const std::filesystem::path& input : inputs) {
    std::filesystem::path output = input;
    output.replace_extension(".xer");
    std::error_code error;
    // Looked up again for each file, so an output created since the count is also spared after a
    // "no".
    if (!replace && std::filesystem::exists(output, error)) {
      skipped.push_back(input.filename().string() + ": the XER file exists");
      continue;
    }
    // Held by the loop body, so each project is freed before the next is loaded and only one is in
    // memory at a time.
    std::unique_ptr<Project> project = load_tarvena_project_from_path(input, FileProgress{});
    if (project == nullptr) {
      skipped.push_back(input.filename().string() + ": could not be loaded");
      continue;
    }
    GanttLayout* gantt = first_gantt_layout(*project);
    // The writer takes the layout by reference, so a project without one cannot be exported.
    if (gantt == nullptr) {
      TVX_LOG_WARN("'{}' has no Gantt layout; not exported", input.string());
      skipped.push_back(input.filename().string() + ": no Gantt layout");
      continue;
    }
    XerExportOptions options;
    // An untitled project takes its file name: "plans/tower.tqd" gives "tower". The short name is
    // derived from this result, so the order of the two lines matters.
    options.projectName = project->title().empty() ? input.stem().string() : project->title();
    options.shortName = ui::wx::make_project_short_name(options.projectName);
    options.wbsGeneration = 0;
    options.costAccounts = 1;
    options.percentCompleteType = 0;
    options.durationLink = 0;
    // A failed write is noted and the loop moves on; outputs already written stay in place.
    if (!writer(*project, *gantt, output, options)) {
      skipped.push_back(input.filename().string() + ": could not be written");
    }
  }
  return skipped;
}

} // namespace tvx::app
