#pragma once

// The Microsoft Project XML writer: the file model as one XML document.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace mpp {

struct project_file;
struct task;

// Writes a fixed selection of the model: the project's settings, the
// outline-code and custom-field definitions, calendars, tasks (each after
// its predecessors), resources and assignments. Texts are UTF-8; characters
// that XML cannot hold are left out. The output is flushed once, at the
// end; the stream's state is the caller's to check.
class xml_writer {
public:
  xml_writer(std::ostream& output, const project_file& model);
  ~xml_writer();
  xml_writer(const xml_writer&) = delete;
  xml_writer& operator=(const xml_writer&) = delete;

  // The declaration, the Project element around every section, the flush.
  void write();

  // The sections, each at the current nesting level.
  void write_project();
  void write_outline_codes();
  void write_extended_attributes();
  void write_calendars();
  void write_tasks();
  void write_resources();
  void write_assignments();

  // Element primitives. Text is escaped; empty text writes nothing.
  void start_element(std::string_view name);
  void end_element(std::string_view name);
  void write_text(std::string_view name, std::string_view text);
  void write_integer(std::string_view name, std::int64_t value);
  void write_number(std::string_view name, double value);
  void write_currency(std::string_view name, std::int64_t amount);

  class state;

private:
  std::unique_ptr<state> state_;
};

// Constructs a writer over the stream and writes the document.
void write_msxml(std::ostream& output, const project_file& model);

// The unique IDs of the tasks in writing order: lowest unique ID first, but
// each task after the predecessors that are still unwritten, depth first.
// A predecessor already on the way (a cycle) is passed over, so every task
// comes exactly once.
std::vector<std::int32_t> msxml_task_order(const project_file& model);

} // namespace mpp
