#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <fmt/format.h>

#include <array>

namespace tvx::xl {

namespace {

bool scan_is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that end a name, looked up rather than compared one by one.
constexpr std::array<bool, 256> scan_name_ends = [] {
  std::array<bool, 256> ends{};
  for (const char c : std::string_view(" \t\n\r>/=<\"'")) {
    ends[static_cast<unsigned char>(c)] = true;
  }
  return ends;
}();

[[gnu::always_inline]] inline bool scan_is_name_char(char c) { return !scan_name_ends[static_cast<unsigned char>(c)]; }

std::string_view scan_local(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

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
        if (code > 0x10FFFF) {
          return false;
        }
      }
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

bool scan_xml(std::string_view xml, XmlScanHandler& handler, std::string& error, std::size_t maxDepth) {
  std::vector<std::string_view> open;
  std::vector<XmlAttribute> attributes;
  std::string decoded;
  bool rootSeen = false;
  std::size_t at = 0;
  const auto fail = [&](std::string_view what) {
    error = fmt::format("is not well-formed XML: {} at byte {}", what, at);
    return false;
  };
  while (at < xml.size()) {
    if (xml[at] != '<') {
      const std::size_t next = std::min(xml.find('<', at), xml.size());
      const std::string_view raw = xml.substr(at, next - at);
      if (open.empty()) {
        for (const char c : raw) {
          if (!scan_is_space(c)) {
            return fail("text outside the root element");
          }
        }
      } else if (raw.find('&') == std::string_view::npos) {
        if (!handler.text(raw)) {
          return false;
        }
      } else {
        if (!xml_unescape(raw, decoded)) {
          return fail("an unknown entity reference");
        }
        if (!handler.text(decoded)) {
          return false;
        }
      }
      at = next;
      continue;
    }
    // One look at the byte after "<" tells the markup apart; the rarer kinds
    // are then compared in full.
    const char mark = at + 1 < xml.size() ? xml[at + 1] : '\0';
    const std::string_view rest = mark == '!' ? xml.substr(at) : std::string_view();
    if (mark == '?') {
      const std::size_t end = xml.find("?>", at + 2);
      if (end == std::string_view::npos) {
        return fail("an unclosed processing instruction");
      }
      at = end + 2;
    } else if (mark == '!' && rest.starts_with("<!--")) {
      const std::size_t end = xml.find("-->", at + 4);
      if (end == std::string_view::npos) {
        return fail("an unclosed comment");
      }
      at = end + 3;
    } else if (mark == '!' && rest.starts_with("<![CDATA[")) {
      const std::size_t end = xml.find("]]>", at + 9);
      if (end == std::string_view::npos || open.empty()) {
        return fail("a misplaced or unclosed character data section");
      }
      if (!handler.text(xml.substr(at + 9, end - at - 9))) {
        return false;
      }
      at = end + 3;
    } else if (mark == '!') {
      error = "holds a document type declaration, which is not allowed";
      return false;
    } else if (mark == '/') {
      std::size_t k = at + 2;
      while (k < xml.size() && scan_is_name_char(xml[k])) {
        ++k;
      }
      const std::string_view name = xml.substr(at + 2, k - at - 2);
      while (k < xml.size() && scan_is_space(xml[k])) {
        ++k;
      }
      if (k >= xml.size() || xml[k] != '>' || open.empty() || open.back() != name) {
        return fail("a closing tag that matches no open element");
      }
      open.pop_back();
      if (!handler.endElement(scan_local(name))) {
        return false;
      }
      at = k + 1;
      if (!handler.skim(xml, at, maxDepth - open.size())) {
        return false;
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
      if (open.empty() && rootSeen) {
        return fail("a second root element");
      }
      attributes.clear();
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
        const std::size_t end = xml.find(quote, k + 1);
        if (end == std::string_view::npos) {
          return fail("an unclosed attribute value");
        }
        const std::string_view raw = xml.substr(k + 1, end - k - 1);
        if (raw.find('<') != std::string_view::npos) {
          return fail("a '<' in an attribute value");
        }
        attributes.push_back({scan_local(attribute), raw});
        k = end + 1;
      }
      if (open.size() + 1 > maxDepth) {
        error = fmt::format("nests its elements deeper than {} levels", maxDepth);
        return false;
      }
      rootSeen = true;
      if (!handler.startElement(scan_local(name), attributes)) {
        return false;
      }
      if (selfClosing) {
        if (!handler.endElement(scan_local(name))) {
          return false;
        }
      } else {
        open.push_back(name);
      }
      at = k;
      if (!handler.skim(xml, at, maxDepth - open.size())) {
        return false;
      }
    }
  }
  if (!open.empty() || !rootSeen) {
    return fail(rootSeen ? "an element left open" : "no root element");
  }
  return true;
}

} // namespace tvx::xl
