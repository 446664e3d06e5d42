#pragma once

// The texts of the fractional numbers a sheet writes, kept for the last
// few met: a column's fractions repeat row after row (lengths, rates,
// shares of a whole), and the shortest text of a fraction costs far more
// than copying it. Whole numbers take cell_number_text's own short way and
// are not kept, so that they never push a fraction out.

#include "tvx/convert/xlsx/cell_number.hpp"

#include <array>
#include <cstdint>

namespace tvx::xl {

class CellNumberTexts {
public:
  // The text cell_number_text writes for the value, into `out`
  // (cell_number_text_room characters); the end of the text.
  // Whole numbers of a few digits inline.
  char* write(double value, char* out) {
    if (char* const end = cell_whole_number_text(value, out)) {
      return end;
    }
    return writeOther(value, out);
  }

private:
  char* writeOther(double value, char* out);

  struct Kept {
    std::uint64_t bits = 0;
    // None for a slot not yet used: every text has a character.
    std::uint8_t size = 0;
    char text[cell_number_text_room];
  };
  static constexpr std::size_t slot_bits = 6;
  std::array<Kept, std::size_t{1} << slot_bits> kept_{};
};

} // namespace tvx::xl
