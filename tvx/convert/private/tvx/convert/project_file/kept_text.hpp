#pragma once

// The inflated text of a compressed project file, kept as the cut inflates
// it, so that the readers of its large collections take their batches from
// it instead of inflating them a second time. Its room is reserved whole at
// once, so the text never moves and takes memory only as it is written (on
// huge pages where the kernel allows); the pages a reader has passed go back
// to the system as it goes on, so the text shrinks while the model it
// becomes grows.

#include <cstddef>

namespace tvx {

// The most text kept: an eighth of the machine's memory, and no more than
// 1 GiB. The collections of a larger text are inflated again for their
// readers, a batch at a time, so a huge file never holds its whole text and
// its model at once.
std::size_t kept_text_budget();

class KeptText {
public:
  // Room for `capacity` bytes; none (reserved() false) when the system
  // refuses it.
  explicit KeptText(std::size_t capacity);
  ~KeptText();
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

  bool reserved() const { return data_ != nullptr; }
  char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }

  // Gives the whole pages within [from, to) back to the system: their text
  // is not read again. Returns where the next call for the text after it
  // may begin (`from` when no page was whole), so that a reader walking on
  // releases each page once, pages that straddle its steps included.
  std::size_t release(std::size_t from, std::size_t to);

private:
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t mapped_ = 0;
};

} // namespace tvx
