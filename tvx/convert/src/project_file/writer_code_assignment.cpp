#include "tvx/convert/project_file/writer_code_assignment.hpp"

#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"

#include <cstring>

namespace tvx {
namespace {

constexpr std::string_view assignment_head = "<code_assignment code_uuid=\"";
constexpr std::string_view assignment_middle = "\" value_uuid=\"";
constexpr std::string_view assignment_tail = "\"/>";
static_assert(assignment_head.substr(1, sizeof tqd::code_assignment - 1) == tqd::code_assignment);
static_assert(assignment_head.substr(sizeof tqd::code_assignment + 1, sizeof tqd::code_uuid - 1) == tqd::code_uuid);
static_assert(assignment_middle.substr(2, sizeof tqd::value_uuid - 1) == tqd::value_uuid);

// "8-4-4-4-12" digits.
constexpr std::size_t assignment_uuid_length = 36;

constexpr std::size_t assignment_length =
    assignment_head.size() + assignment_uuid_length + assignment_middle.size() + assignment_uuid_length + assignment_tail.size();

// A value whose bytes the general reading would keep as they are and whose
// end is its closing quote.
bool is_plain_assignment_value(std::string_view value) { return find_value_stop(value, 0) == std::string_view::npos; }

// Equal to the constant text at `at`; compared inline, its length known.
template <std::size_t Size>
bool assignment_holds_at(std::string_view text, std::size_t at, const std::string_view& constant) {
  return std::memcmp(text.data() + at, constant.data(), Size) == 0;
}

} // namespace

std::optional<WriterCodeAssignment> writer_code_assignment(std::string_view text) {
  constexpr std::size_t middle = assignment_head.size() + assignment_uuid_length;
  constexpr std::size_t tail = middle + assignment_middle.size() + assignment_uuid_length;
  if (text.size() < assignment_length || !assignment_holds_at<assignment_head.size()>(text, 0, assignment_head) ||
      !assignment_holds_at<assignment_middle.size()>(text, middle, assignment_middle) ||
      !assignment_holds_at<assignment_tail.size()>(text, tail, assignment_tail)) {
    return std::nullopt;
  }
  WriterCodeAssignment assignment{text.substr(assignment_head.size(), assignment_uuid_length),
                                  text.substr(middle + assignment_middle.size(), assignment_uuid_length),
                                  assignment_length};
  if (!is_plain_assignment_value(assignment.code) || !is_plain_assignment_value(assignment.value)) {
    return std::nullopt;
  }
  return assignment;
}

} // namespace tvx
