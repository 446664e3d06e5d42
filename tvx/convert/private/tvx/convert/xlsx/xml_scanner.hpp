#pragma once

// A forward-only reader of one XML document, held in memory or read a piece
// at a time, for parts too large for a document tree (a worksheet of
// millions of cells). It checks
// what the reader relies on: tags nest and close, attributes are quoted,
// entities are the predefined and numeric ones; it refuses a document type
// and nesting deeper than a limit. Namespace prefixes are dropped from names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::xl {

struct XmlAttribute {
  std::string_view name;  // local name
  std::string_view raw;   // as written, entities not yet replaced
};

// The names, attributes and texts a handler is given are valid only during
// the call: a document read in pieces moves on.
class XmlScanHandler {
public:
  virtual ~XmlScanHandler() = default;
  // False stops the scan (the handler sets its own error).
  virtual bool startElement(std::string_view name, const std::vector<XmlAttribute>& attributes) = 0;
  virtual bool endElement(std::string_view name) = 0;
  // Character data with entities replaced, in one or more pieces.
  virtual bool text(std::string_view text) = 0;
  // After each element's start and end: a handler that knows the shape of
  // what follows may read whole elements of the open one itself and move
  // `at` past them, with `depthLeft` more levels of nesting allowed. False
  // stops the scan.
  virtual bool skim(std::string_view, std::size_t&, std::size_t) { return true; }
};

// A document read a piece at a time.
class XmlSource {
public:
  virtual ~XmlSource() = default;
  // Writes the next piece of the document, at most `room` bytes, to
  // `into`; the bytes written, 0 when nothing is left or when the source
  // failed (it then sets its own error).
  virtual std::size_t more(char* into, std::size_t room) = 0;
  virtual bool failed() const = 0;
};

// Scans the document; false when the handler or the source stopped, or with
// `error` set to what follows the part's name ("is not well-formed XML:
// ...") when it is malformed or breaks the limits.
bool scan_xml(std::string_view xml, XmlScanHandler& handler, std::string& error, std::size_t maxDepth = 100);
// The same for a document read from the source: only a window of it is
// held at a time, grown to hold the longest piece of markup or text.
bool scan_xml(XmlSource& source, XmlScanHandler& handler, std::string& error, std::size_t maxDepth = 100);

// Appends the UTF-8 bytes of a code point.
void append_utf8(std::string& out, std::uint32_t code);

// An attribute value or text with its entity references replaced; false
// for an unknown or malformed reference.
bool xml_unescape(std::string_view raw, std::string& out);

} // namespace tvx::xl
