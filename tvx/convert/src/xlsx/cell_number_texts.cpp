#include "tvx/convert/xlsx/cell_number_texts.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace tvx::xl {

char* CellNumberTexts::writeOther(double value, char* out) {
  if (std::trunc(value) == value) {
    return cell_number_text(value, out);
  }
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Kept& slot = kept_[(bits * 0x9E3779B97F4A7C15u) >> (64 - slot_bits)];
  if (slot.size == 0 || slot.bits != bits) {
    char* const end = cell_number_text(value, slot.text);
    slot.bits = bits;
    slot.size = static_cast<std::uint8_t>(end - slot.text);
  }
  // The whole room at once: one fixed-size copy, not one of the text's size.
  std::memcpy(out, slot.text, cell_number_text_room);
  return out + slot.size;
}

} // namespace tvx::xl
