#pragma once

// A stream buffer that takes every byte and keeps only their count, for
// benchmarks of writers that should not measure the disk.

#include <cstdint>
#include <streambuf>

namespace tvx::bench {

class CountingBuffer final : public std::streambuf {
public:
  std::uint64_t count = 0;

protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += static_cast<std::uint64_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      ++count;
    }
    return traits_type::not_eof(c);
  }
};

} // namespace tvx::bench
