#pragma once

// A zip part handed to the XML scanner as it is inflated: on the scanning
// thread, or a few blocks ahead on a thread of its own, which takes the
// inflating and its checksum off the scan where a second processor can run
// it. Either way the scan is given the same bytes and the same error.

#include "tvx/convert/xlsx/xml_scanner.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"

#include <memory>
#include <string>

namespace tvx::xl {

enum class PartInflation {
  Inline,
  Ahead,
  // Ahead for a large part when the process may run on more than one
  // processor; inline otherwise, with no thread to wait for.
  AheadOnSeveralProcessors,
};

class PartSource : public XmlSource {
public:
  // What is wrong with the part, once more() has given 0 for it; empty
  // while bytes are left and for a sound part.
  virtual const std::string& error() const = 0;
  bool failed() const override { return !error().empty(); }
};

// A source of the part's bytes. An error the inflating thread meets (an
// exception) is thrown from more() on the scanning thread, where the inline
// source would have thrown it.
std::unique_ptr<PartSource> make_part_source(ZipPartReader& part, PartInflation inflation);

} // namespace tvx::xl
