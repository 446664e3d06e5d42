#pragma once

// Direct access to the 64-bit blocks of a Boost dynamic bit set, so that work
// masks can count and combine bit ranges word by word without copying.
//
// dynamic_bitset declares a nested class `serialize_impl` as its hook for
// zero-copy serialisation; this header defines it for 64-bit blocks. It also
// keeps the hook's serialisation service, so Boost.Serialization of such bit
// sets works as before. Include this header before any use of that hook.

#include <boost/core/nvp.hpp>
#include <boost/dynamic_bitset/dynamic_bitset.hpp>

#include <cstdint>
#include <span>

namespace boost {

template <>
class dynamic_bitset<std::uint64_t>::serialize_impl {
public:
  template <typename Archive>
  static void serialize(Archive& archive, dynamic_bitset<std::uint64_t>& bits, unsigned) {
    archive& boost::make_nvp("m_num_bits", bits.m_num_bits) & boost::make_nvp("m_bits", bits.m_bits);
  }

  static std::span<const std::uint64_t> blocks(const dynamic_bitset<std::uint64_t>& bits) {
    return {bits.m_bits.data(), bits.m_bits.size()};
  }

  static std::span<std::uint64_t> blocks(dynamic_bitset<std::uint64_t>& bits) {
    return {bits.m_bits.data(), bits.m_bits.size()};
  }
};

} // namespace boost

namespace tvx {

using Bitset64 = boost::dynamic_bitset<std::uint64_t>;

// The blocks of the bit set, bit 0 in the lowest bit of block 0. The bits
// beyond the size in the last block are zero; writers must keep them zero.
inline std::span<const std::uint64_t> bitset_blocks(const Bitset64& bits) {
  return Bitset64::serialize_impl::blocks(bits);
}

inline std::span<std::uint64_t> bitset_blocks(Bitset64& bits) {
  return Bitset64::serialize_impl::blocks(bits);
}

} // namespace tvx
