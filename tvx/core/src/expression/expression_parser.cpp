#include "tvx/core/expression/expression_parser.hpp"

#include "expression_actions.hpp"
#include "expression_grammar.hpp"

#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <system_error>

namespace tvx {

ExpressionParseResult parse_expression(std::string_view text) {
  using namespace expression_grammar;
  if (text.empty()) {
    return std::string("Empty expression");
  }
  try {
    peg::memory_input<peg::tracking_mode::eager, peg::eol::lf_crlf, const char*> input(
        text.data(), text.size(), "tvx::parse_expression");
    ParseState state;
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
    return fmt::format("Error in expression at {}:{}", position.line, position.column);
  } catch (const std::system_error& error) {
    return fmt::format("System error: {}", error.what());
  } catch (const std::exception& error) {
    return fmt::format("Internal error: {}", error.what());
  } catch (...) {
    return std::string("Unknown error parsing expression");
  }
}

} // namespace tvx
