#pragma once

// The MPX writer: the Microsoft Project file model as MPX text.

#include <memory>
#include <ostream>

namespace mpp {

struct project_file;

// Writes a whole model in one call: header and settings records,
// calendars, the project header, resources, tasks with their notes and
// assignments, project names and links. Texts go out in the model's code
// page ("?" for characters it lacks; an unknown page is written as 1252
// with a warning). The stream is flushed once, at the end; its state is the
// caller's to check.
class mpx_writer {
public:
  mpx_writer(std::ostream& stream, const project_file& file);
  ~mpx_writer();
  mpx_writer(const mpx_writer&) = delete;
  mpx_writer& operator=(const mpx_writer&) = delete;

  void write();

  class state;

private:
  std::unique_ptr<state> state_;
};

// Constructs a writer over the stream and writes the model.
void write_mpx(std::ostream& stream, const project_file& file);

} // namespace mpp
