#pragma once

// The record manager's file object: position block, buffers and client
// identifier of one open table, over the client library loaded once per
// process (with the first object) from the setting "btrieve.library" and
// unloaded with the last object.

#include <array>
#include <cstdint>
#include <filesystem>

namespace tvx {

// Operations and statuses of the record manager that the import uses.
namespace btrieve {
inline constexpr std::uint16_t open = 0;
inline constexpr std::uint16_t close = 1;
inline constexpr std::uint16_t get_equal = 5;
inline constexpr std::uint16_t get_next = 6;
inline constexpr std::uint16_t get_first = 12;
inline constexpr std::uint16_t stat = 15;
inline constexpr std::uint16_t stop = 25;
inline constexpr std::uint16_t version = 26;

inline constexpr std::uint16_t no_error = 0;
inline constexpr std::uint16_t end_of_file = 9;
inline constexpr std::uint16_t record_manager_inactive = 20;
inline constexpr std::uint16_t no_resource_dll = 2011;
} // namespace btrieve

class BtrieveFile {
public:
  BtrieveFile();
  // Takes the position block, key buffer, key number, client identifier,
  // version buffer, flags and status; the data length becomes 15.
  BtrieveFile(const BtrieveFile& other);
  BtrieveFile& operator=(const BtrieveFile&) = delete;
  ~BtrieveFile();

  // Opens the file read-only (up to 16 attempts). A path that does not fit
  // the key buffer is refused, never cut.
  bool open(const std::filesystem::path& path);
  bool close();
  // One call with this object's position block and client identifier, key
  // length 255. Throws std::runtime_error when no entry point is loaded.
  std::uint16_t call(std::uint16_t operation, void* dataBuffer, std::uint16_t& dataLength, void* keyBuffer,
                     std::int8_t keyNumber);

  static bool isLoaded();

  std::uint16_t status() const { return status_; }
  bool engineActive() const { return engineActive_; }
  bool isOpen() const { return isOpen_; }
  std::array<std::uint8_t, 255>& keyBuffer() { return keyBuffer_; }
  std::array<std::uint8_t, 255>& dataBuffer() { return dataBuffer_; }
  std::uint16_t dataLength() const { return dataLength_; }
  void setDataLength(std::uint16_t length) { dataLength_ = length; }
  const std::array<std::uint8_t, 16>& clientId() const { return clientId_; }

private:
  std::array<std::uint8_t, 128> positionBlock_{};
  std::uint16_t dataLength_ = 0;
  std::array<std::uint8_t, 255> keyBuffer_{};
  std::int8_t keyNumber_ = 0;
  bool engineActive_ = false;
  std::uint16_t status_ = 0;
  bool isOpen_ = false;
  std::array<std::uint8_t, 255> dataBuffer_{};
  std::array<std::uint8_t, 16> clientId_{};
  std::array<std::uint8_t, 15> versionBuffer_{};
};

} // namespace tvx
