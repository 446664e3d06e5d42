/*
 * Scans XML from front to back without building a tree and reports elements and text to a handler.
 * The input is a whole text or a window that a source refills; run() gives each piece to text() or
 * markup() until the end. A step moves at_ only after its piece was read whole, so a piece cut off
 * by the window's end can simply be scanned again once take() has added more. For that, every
 * fail() has to come before the step calls the handler or changes open_.
 */
#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace tvx::xl {

namespace {

bool scan_is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that end a name, looked up rather than compared one by one.
constexpr std::array<bool, 256> scan_name_ends = [] {
  // Bytes of 128 and above end no name, so UTF-8 letters stay part of it. The cast matters because
  // char may be signed and would give a negative index.
  std::array<bool, 256> ends{};
  for (const char c : std::string_view(" \t\n\r>/=<\"'")) {
    ends[static_cast<unsigned char>(c)] = true;
  }
  return ends;
}();

[[gnu::always_inline]] inline bool scan_is_name_char(char c) { return !scan_name_ends[static_cast<unsigned char>(c)]; }

// "x:row" gives "row". Handlers see names without their prefix, while open_ compares them in full.
std::string_view scan_local(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

// Example: 0x20AC is below 0x10000 and gives E2 82 AC. The code is not checked here; the caller
// keeps it within 0x10FFFF and out of the surrogates, as xml_unescape does.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// `raw` must not point into `out`, which is cleared first. After a false result `out` holds the
// part decoded so far.
bool xml_unescape(std::string_view raw, std::string& out) {
  out.clear();
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t amp = raw.find('&', at);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(at));
      return true;
    }
    out.append(raw.substr(at, amp - at));
    const std::size_t semi = raw.find(';', amp);
    // Leaves room for 11 characters between "&" and ";", enough for "#x10FFFF", and keeps a stray
    // "&" from pairing with a distant ";".
    if (semi == std::string_view::npos || semi - amp > 12) {
      return false;
    }
    const std::string_view name = raw.substr(amp + 1, semi - amp - 1);
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
      // Only a small x marks hexadecimal: "#x41" and "#65" both give "A", while "#X41" fails at
      // its X.
      const bool hex = name[1] == 'x';
      std::uint32_t code = 0;
      const std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) {
        return false;
      }
      for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
          digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
          digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
          digit = c - 'A' + 10;
        }
        if (digit < 0) {
          return false;
        }
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Checked after each digit, so the next multiplication by 16 cannot overflow 32 bits,
        // however many digits follow.
        if (code > 0x10FFFF) {
          return false;
        }
      }
      // Zero and the surrogate halves are not characters that XML allows.
      if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
      }
      append_utf8(out, code);
    } else {
      return false;
    }
    at = semi + 1;
  }
  return true;
}

namespace {

// A document read in pieces keeps at least this much of it ahead of each
// piece of markup or text it scans, and takes more when one runs past it.
constexpr std::size_t scan_margin = 64 * 1024;
// The most a document read in pieces is asked for at a time.
constexpr std::size_t scan_piece = std::size_t{1} << 20;

// The scan of a whole document, or of a window onto one that the source
// fills.
class XmlScan {
public:
  // Without a source `whole` is the document and the window stays unused. With one, `whole` is
  // empty until take() fills the window.
  XmlScan(std::string_view whole, XmlSource* source, XmlScanHandler& handler, std::string& error,
          std::size_t maxDepth) :
      xml_(whole), source_(source), handler_(handler), error_(error), maxDepth_(maxDepth) {}

  bool run();

private:
  // Room for a piece of at least the margin at `at_` (the window moved
  // to start there); false when the source failed.
  bool ensureAhead() {
    // The window is moved only when less than the margin is left, not for every tag. After the
    // document's end a short rest is scanned as it is.
    if (!source_ || ended_ || xml_.size() - at_ >= scan_margin) {
      return true;
    }
    return take();
  }
  // More of the document after the window's end, the window moved to start
  // at `at_`; false when the source failed. Sets `ended_` when none is left.
  bool take() {
    if (at_ != 0) {
      std::memmove(window_.get(), window_.get() + at_, windowSize_ - at_);
    }
    // With 1000000 bytes in the window and at_ at 950000, 50000 stay and base_ grows by 950000, so
    // base_ + at_ names the same byte of the document as before.
    windowSize_ -= at_;
    base_ += at_;
    at_ = 0;
    const std::size_t before = windowSize_;
    // A source may deliver small pieces, so it is asked until a full margin is new or nothing is
    // left. Each call thus makes progress, and a repeated step cannot loop forever.
    while (!ended_ && windowSize_ - before < scan_margin) {
      if (windowRoom_ - windowSize_ < scan_piece) {
        growWindow();
      }
      const std::size_t made = source_->more(window_.get() + windowSize_, scan_piece);
      if (made == 0) {
        ended_ = true;
      }
      windowSize_ += made;
    }
    // The bytes have moved and may lie in new storage, so views taken before this call are dead. A
    // step returns right after fail() or take() for that reason.
    xml_ = std::string_view(window_.get(), windowSize_);
    return !source_->failed();
  }
  // Room for at least a piece after the window's bytes, which move along:
  // the source writes the room before it is read, so it is not cleared.
  void growWindow() {
    // Doubling keeps the copying low when one piece outgrows the window again and again. The first
    // call, with nothing held, gives one scan_piece.
    const std::size_t room = std::max(windowRoom_ * 2, windowSize_ + scan_piece);
    auto grown = std::make_unique_for_overwrite<char[]>(room);
    if (windowSize_ != 0) {
      std::memcpy(grown.get(), window_.get(), windowSize_);
    }
    window_ = std::move(grown);
    windowRoom_ = room;
  }
  // A piece that ran past the window's end is read again with more of the
  // document; one past the document's end is malformed.
  enum class Step { Done, Again, Stop };
  Step fail(std::string_view what) {
    // While more can come, the defect may only be a cut, such as a tag that stops after `<c r=`,
    // so no message is set yet.
    if (source_ && !ended_) {
      return take() ? Step::Again : Step::Stop;
    }
    // at_ still stands at the start of the piece, so the byte named is where the tag or text
    // begins, not the exact spot of the defect.
    error_ = fmt::format("is not well-formed XML: {} at byte {}", what, base_ + at_);
    return Step::Stop;
  }
  Step text();
  Step markup();

  std::string_view xml_;
  XmlSource* source_;
  XmlScanHandler& handler_;
  std::string& error_;
  const std::size_t maxDepth_;
  std::unique_ptr<char[]> window_;
  std::size_t windowSize_ = 0;
  std::size_t windowRoom_ = 0;
  // Where the window starts in the document.
  std::size_t base_ = 0;
  std::size_t at_ = 0;
  bool ended_ = false;
  // Full names with their prefix, copied because the window's bytes move while an element is open.
  std::vector<std::string> open_;
  std::vector<XmlAttribute> attributes_;
  std::string decoded_;
  bool rootSeen_ = false;
};

bool XmlScan::run() {
  if (source_ && !take()) {
    return false;
  }
  while (at_ < xml_.size() || (source_ && !ended_)) {
    if (!ensureAhead()) {
      return false;
    }
    // The window can be used up before the document is. After ensureAhead() either bytes are there
    // or ended_ is set, which ends the loop.
    if (at_ >= xml_.size()) {
      continue;
    }
    const Step step = xml_[at_] != '<' ? text() : markup();
    if (step == Step::Stop) {
      return false;
    }
  }
  if (!open_.empty() || !rootSeen_) {
    // The loop ends only with nothing left to read, so fail() sets the message here and cannot ask
    // for another try.
    fail(rootSeen_ ? "an element left open" : "no root element");
    return false;
  }
  return true;
}

XmlScan::Step XmlScan::text() {
  const std::size_t lt = xml_.find('<', at_);
  // A run of text is held back until its end is in the window, so no entity is split. Comments and
  // character data sections still divide text into several handler calls.
  if (lt == std::string_view::npos && source_ && !ended_) {
    return take() ? Step::Again : Step::Stop;
  }
  const std::size_t next = std::min(lt, xml_.size());
  const std::string_view raw = xml_.substr(at_, next - at_);
  if (open_.empty()) {
    for (const char c : raw) {
      if (!scan_is_space(c)) {
        return fail("text outside the root element");
      }
    }
  } else if (raw.find('&') == std::string_view::npos) {
    // Without "&" there is nothing to decode, and the handler gets the bytes in place. They last
    // only until the window moves.
    if (!handler_.text(raw)) {
      return Step::Stop;
    }
  } else {
    if (!xml_unescape(raw, decoded_)) {
      return fail("an unknown entity reference");
    }
    if (!handler_.text(decoded_)) {
      return Step::Stop;
    }
  }
  at_ = next;
  return Step::Done;
}

XmlScan::Step XmlScan::markup() {
  const std::string_view xml = xml_;
  const std::size_t at = at_;
  // One look at the byte after "<" tells the markup apart; the rarer kinds
  // are then compared in full.
  const char mark = at + 1 < xml.size() ? xml[at + 1] : '\0';
  const std::string_view rest = mark == '!' ? xml.substr(at) : std::string_view();
  if (mark == '?') {
    // The search starts behind "<?", so "<?>" does not close itself. The XML declaration is
    // skipped here too.
    const std::size_t end = xml.find("?>", at + 2);
    if (end == std::string_view::npos) {
      return fail("an unclosed processing instruction");
    }
    at_ = end + 2;
  } else if (mark == '!' && rest.starts_with("<!--")) {
    const std::size_t end = xml.find("-->", at + 4);
    if (end == std::string_view::npos) {
      return fail("an unclosed comment");
    }
    at_ = end + 3;
  } else if (mark == '!' && rest.starts_with("<![CDATA[")) {
    const std::size_t end = xml.find("]]>", at + 9);
    if (end == std::string_view::npos || open_.empty()) {
      return fail("a misplaced or unclosed character data section");
    }
    // Passed on undecoded: "&lt;" in such a section stays four characters.
    if (!handler_.text(xml.substr(at + 9, end - at - 9))) {
      return Step::Stop;
    }
    at_ = end + 3;
  } else if (mark == '!') {
    // No fail() here, since more input would not change the verdict: the margin ahead already
    // holds enough to tell "<!--" and "<![CDATA[" apart from this.
    error_ = "holds a document type declaration, which is not allowed";
    return Step::Stop;
  } else if (mark == '/') {
    std::size_t k = at + 2;
    while (k < xml.size() && scan_is_name_char(xml[k])) {
      ++k;
    }
    const std::string_view name = xml.substr(at + 2, k - at - 2);
    while (k < xml.size() && scan_is_space(xml[k])) {
      ++k;
    }
    if (k >= xml.size() || xml[k] != '>' || open_.empty() || open_.back() != name) {
      return fail("a closing tag that matches no open element");
    }
    // `name` points into the scanned text, not into the string removed here, so it is still good
    // for endElement.
    open_.pop_back();
    if (!handler_.endElement(scan_local(name))) {
      return Step::Stop;
    }
    at_ = k + 1;
    // at_ has to stand behind the tag before this call. The last argument is the number of levels
    // still free: 61 for a limit of 64 with three elements open.
    if (!handler_.skim(xml_, at_, maxDepth_ - open_.size())) {
      return Step::Stop;
    }
  } else {
    std::size_t k = at + 1;
    while (k < xml.size() && scan_is_name_char(xml[k])) {
      ++k;
    }
    const std::string_view name = xml.substr(at + 1, k - at - 1);
    if (name.empty()) {
      return fail("a tag without a name");
    }
    if (open_.empty() && rootSeen_) {
      return fail("a second root element");
    }
    attributes_.clear();
    bool selfClosing = false;
    while (true) {
      while (k < xml.size() && scan_is_space(xml[k])) {
        ++k;
      }
      if (k >= xml.size()) {
        return fail("an unclosed tag");
      }
      if (xml[k] == '>') {
        ++k;
        break;
      }
      if (xml[k] == '/') {
        if (k + 1 >= xml.size() || xml[k + 1] != '>') {
          return fail("a malformed tag");
        }
        selfClosing = true;
        k += 2;
        break;
      }
      const std::size_t nameStart = k;
      while (k < xml.size() && scan_is_name_char(xml[k])) {
        ++k;
      }
      const std::string_view attribute = xml.substr(nameStart, k - nameStart);
      while (k < xml.size() && scan_is_space(xml[k])) {
        ++k;
      }
      if (attribute.empty() || k >= xml.size() || xml[k] != '=') {
        return fail("an attribute without a value");
      }
      ++k;
      while (k < xml.size() && scan_is_space(xml[k])) {
        ++k;
      }
      if (k >= xml.size() || (xml[k] != '"' && xml[k] != '\'')) {
        return fail("an unquoted attribute value");
      }
      const char quote = xml[k];
      // Only the same kind of quote ends the value, so it may hold the other kind, or a ">". That
      // is why the tag's end is not searched for directly.
      const std::size_t end = xml.find(quote, k + 1);
      if (end == std::string_view::npos) {
        return fail("an unclosed attribute value");
      }
      const std::string_view raw = xml.substr(k + 1, end - k - 1);
      if (raw.find('<') != std::string_view::npos) {
        return fail("a '<' in an attribute value");
      }
      // The value goes out as written, entities included; xml_unescape decodes it. A repeated name
      // arrives twice, and "r:id" and "id" both arrive as "id".
      attributes_.push_back({scan_local(attribute), raw});
      k = end + 1;
    }
    // Counts the new element, self-closing or not, before the handler hears of it: with a limit of
    // 2 and two open, a third is refused.
    if (open_.size() + 1 > maxDepth_) {
      error_ = fmt::format("nests its elements deeper than {} levels", maxDepth_);
      return Step::Stop;
    }
    rootSeen_ = true;
    if (!handler_.startElement(scan_local(name), attributes_)) {
      return Step::Stop;
    }
    if (selfClosing) {
      // A self-closing element reports its start and end at once and never enters open_.
      if (!handler_.endElement(scan_local(name))) {
        return Step::Stop;
      }
    } else {
      open_.emplace_back(name);
    }
    at_ = k;
    if (!handler_.skim(xml_, at_, maxDepth_ - open_.size())) {
      return Step::Stop;
    }
  }
  return Step::Done;
}

} // namespace

bool scan_xml(std::string_view xml, XmlScanHandler& handler, std::string& error, std::size_t maxDepth) {
  // Views given to the handler point into the caller's text, apart from decoded text.
  return XmlScan(xml, nullptr, handler, error, maxDepth).run();
}

bool scan_xml(XmlSource& source, XmlScanHandler& handler, std::string& error, std::size_t maxDepth) {
  // Here they point into the window, which goes when the scan returns, so the handler has to copy
  // what it keeps.
  return XmlScan({}, &source, handler, error, maxDepth).run();
}

} // namespace tvx::xl
