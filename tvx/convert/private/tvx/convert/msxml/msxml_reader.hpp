#pragma once

// The Microsoft Project XML reader: one document into the Microsoft Project
// file model, over expat.

#include <istream>
#include <memory>

namespace mpp {

struct project_file;

// Reads one document: every element the element table knows fills its
// member, the rest is skipped. Afterwards the successor lists, the
// earned-value baseline of each task and the per-unit rates of resources
// are completed. Throws format_error with the parser's line and column for
// a document that is not well-formed, a value of the wrong kind, a
// document type with an internal subset or an entity declaration, more
// than 1 GiB of input, a text of more than 64 MiB or nesting deeper than
// 256 elements; the model then holds what was read and is to be discarded.
class xml_reader {
public:
  xml_reader(std::istream& input, project_file& model);
  ~xml_reader();
  xml_reader(const xml_reader&) = delete;
  xml_reader& operator=(const xml_reader&) = delete;

  void read();

  class state;

private:
  std::unique_ptr<state> state_;
};

// Constructs a reader over the stream and reads the document.
void read_msxml(std::istream& input, project_file& model);

} // namespace mpp
