#include "tvx/convert/project_file/writer_code_assignment.hpp"

#include "tvx/convert/project_file/tqd_names.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr std::size_t assignment_length = assignment_head.size() + assignment_uuid_length +
                                           assignment_middle.size() + assignment_uuid_length + assignment_tail.size();

// A UUID text the general reading keeps as it is, ended by its closing
// quote: no byte below '-' (quotes, '&', line ends, bytes beyond ASCII) and
// no '<'. Stricter than that reading needs; anything else is read its way.
bool is_plain_assignment_value(std::string_view value) {
#if defined(__SSE2__)
  static_assert(assignment_uuid_length >= 16 && assignment_uuid_length <= 48);
  const auto refused_at = [&value](std::size_t at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + at));
    return _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8('-')), _mm_cmpeq_epi8(block, _mm_set1_epi8('<')));
  };
  // Three blocks, the last overlapping the second.
  const __m128i refused = _mm_or_si128(_mm_or_si128(refused_at(0), refused_at(16)), refused_at(value.size() - 16));
  return _mm_movemask_epi8(refused) == 0;
#else
  return std::ranges::none_of(value, [](char c) { return static_cast<signed char>(c) < '-' || c == '<'; });
#endif
}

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
  // Views by place: the text is known to hold the whole element.
  WriterCodeAssignment assignment{std::string_view(text.data() + assignment_head.size(), assignment_uuid_length),
                                  std::string_view(text.data() + middle + assignment_middle.size(),
                                                   assignment_uuid_length),
                                  assignment_length};
  if (!is_plain_assignment_value(assignment.code) || !is_plain_assignment_value(assignment.value)) {
    return std::nullopt;
  }
  return assignment;
}

} // namespace tvx
