#include "tvx/convert/project_file/repeated_code_run.hpp"

#include "tvx/convert/project_file/writer_code_assignment.hpp"

#include <cstring>

namespace tvx {

bool RepeatedCodeRun::offer(std::span<const ScannedCodeAssignment> listed) {
  offered_.reset();
  repeated_ = false;
  if (listed.empty()) {
    return false;
  }
  // The listed elements are of the writer's form, each of its length, in
  // the order of the text: they are one run of it when its span holds
  // exactly them.
  namespace form = writer_code_assignment_form;
  const char* const begin = listed.front().code.data() - form::head.size();
  const char* const end = listed.back().value.data() + form::uuid_length + form::tail.size();
  const auto size = static_cast<std::size_t>(end - begin);
  if (size != listed.size() * form::length) {
    return false;
  }
  repeated_ = held_ && size == text_.size() && std::memcmp(begin, text_.data(), size) == 0;
  if (!repeated_) {
    offered_ = std::string_view(begin, size);
  }
  return repeated_;
}

void RepeatedCodeRun::stored() {
  if (offered_) {
    text_.assign(*offered_);
    held_ = true;
  } else if (!repeated_) {
    held_ = false;
  }
  offered_.reset();
  repeated_ = false;
}

void RepeatedCodeRun::refused() {
  held_ = false;
  offered_.reset();
  repeated_ = false;
}

} // namespace tvx
