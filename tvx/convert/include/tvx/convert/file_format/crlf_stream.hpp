#pragma once

// An output stream that writes every line feed as CR LF into another stream:
// exports that write LF line ends give the same bytes on every platform.

#include <memory>
#include <ostream>
#include <streambuf>

namespace tvx {

class CrLfStreamBuffer final : public std::streambuf {
public:
  explicit CrLfStreamBuffer(std::ostream& target) : target_(target) {}

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  std::ostream& target_;
};

class CrLfOutput final : public std::ostream {
public:
  explicit CrLfOutput(std::ostream& target);
  ~CrLfOutput() override;

private:
  std::unique_ptr<CrLfStreamBuffer> buffer_;
};

} // namespace tvx
