# cmake -DOUTPUT=<file.cpp> -DFILES=<file;...> -P embed_files.cmake
# Writes each file's bytes as a NUL-terminated array and the table of
# (name, contents) views sorted by name in byte order.
cmake_policy(VERSION 3.25)
set(names "")
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  list(APPEND names "${name}")
  set("path_of_${name}" "${path}")
endforeach()
list(SORT names COMPARE STRING CASE SENSITIVE)

set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS names)
  file(READ "${path_of_${name}}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char embedded_file_${index}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "    EmbeddedFile{\"${name}\", std::string_view(embedded_file_${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(content "// Generated from the icon files by embed_files.cmake; do not edit.
#include \"tvx/ui/wx/embedded_files.hpp\"

namespace tvx {
namespace {

${arrays}
constexpr EmbeddedFile embedded_file_table[] = {
${entries}};

} // namespace

std::span<const EmbeddedFile> embedded_files() { return embedded_file_table; }

} // namespace tvx
")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
