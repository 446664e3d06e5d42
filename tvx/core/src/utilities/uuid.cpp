#include "tvx/core/utilities/uuid.hpp"

#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/detail/random_provider.hpp>

#include <cstdint>
#include <mutex>

namespace tvx {

namespace {

class UuidGenerator {
public:
  UuidGenerator() {
    // The random provider serves as a seed sequence: four random bytes for
    // each of the engine's 624 state words. Throws boost::uuids::entropy_error
    // when the operating system's random source fails.
    boost::uuids::detail::random_provider provider;
    engine_.seed(provider);
  }

  boost::uuids::uuid next() {
    boost::uuids::uuid id;
    {
      std::lock_guard lock(mutex_);
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < id.size(); ++i) {
        if (i % 4 == 0) {
          value = static_cast<std::uint32_t>(engine_());
        }
        id.data[i] = static_cast<std::uint8_t>(value >> (8 * (i % 4)));
      }
    }
    id.data[8] = static_cast<std::uint8_t>((id.data[8] & 0x3F) | 0x80); // variant RFC 4122
    id.data[6] = static_cast<std::uint8_t>((id.data[6] & 0x0F) | 0x40); // version 4
    return id;
  }

private:
  std::mutex mutex_;
  boost::random::mt19937 engine_;
};

UuidGenerator& generator() {
  static UuidGenerator instance;
  return instance;
}

// Seed the generator while the program starts, so that a failing random
// source stops the program there and not in the middle of an edit.
[[maybe_unused]] const UuidGenerator& seeded_at_start_up = generator();

} // namespace

boost::uuids::uuid generate_uuid() { return generator().next(); }

} // namespace tvx
