/*
 * Turns expression text into a syntax tree with the PEG grammar and reports failures as text
 * rather than letting exceptions escape. The grammar's actions fill a ParseState, whose single
 * remaining node becomes the root. A syntax error is written as a fixed lead plus line and column,
 * and parse_error_in_typed_text reads that same format back to correct the column when hidden
 * characters preceded the typed text.
 */
#include "tvx/core/expression/expression_parser.hpp"

#include "expression_actions.hpp"
#include "expression_grammar.hpp"

#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

namespace tvx {

namespace {

constexpr std::string_view syntax_error_lead = "Error in expression at ";

std::string syntax_error_text(std::size_t line, std::size_t column) {
  return fmt::format("{}{}:{}", syntax_error_lead, line, column);
}

} // namespace

ExpressionParseResult parse_expression(std::string_view text) {
  using namespace expression_grammar;
  if (text.empty()) {
    return std::string("Empty expression");
  }
  try {
    peg::memory_input<peg::tracking_mode::eager, peg::eol::lf_crlf, const char*> input(
        text.data(), text.size(), "tvx::parse_expression");
    ParseState state;
    // A failed match can return false without throwing, and the check for an empty stack protects
    // the back() call below.
    if (!peg::parse<grammar, action, depth_control>(input, state) || state.nodes.empty()) {
      return std::string("Couldn't parse expression");
    }
    if (state.nodes.size() > 1) {
      // A with-expression whose body failed left its scope behind.
      return std::string("Internal error: More than one AST root");
    }
    return std::make_unique<AstNode>(std::move(state.nodes.back().node));
  } catch (const ExpressionTooDeep&) {
    return std::string("Expression nested too deeply");
  } catch (const peg::parse_error& error) {
    const peg::position& position = error.positions().front();
    TVX_LOG_WARN("Global parse error: {} ({}:{})", error.what(), position.line, position.column);
    return syntax_error_text(position.line, position.column);
  } catch (const std::system_error& error) {
    return fmt::format("System error: {}", error.what());
  } catch (const std::exception& error) {
    return fmt::format("Internal error: {}", error.what());
  } catch (...) {
    return std::string("Unknown error parsing expression");
  }
}

// With 20 hidden characters, "Error in expression at 1:25" becomes "Error in expression at 1:5". A
// message that does not have exactly this form comes back unchanged.
std::string parse_error_in_typed_text(std::string_view error, std::size_t hidden) {
  if (hidden == 0 || !error.starts_with(syntax_error_lead)) {
    return std::string(error);
  }
  const char* const end = error.data() + error.size();
  std::size_t line = 0;
  std::size_t column = 0;
  const auto [afterLine, lineError] = std::from_chars(error.data() + syntax_error_lead.size(), end, line);
  if (lineError != std::errc() || afterLine == end || *afterLine != ':') {
    return std::string(error);
  }
  const auto [afterColumn, columnError] = std::from_chars(afterLine + 1, end, column);
  if (columnError != std::errc() || afterColumn != end) {
    return std::string(error);
  }
  if (line == 1) {
    column = column > hidden ? column - hidden : 1;
  }
  return syntax_error_text(line, column);
}

} // namespace tvx
