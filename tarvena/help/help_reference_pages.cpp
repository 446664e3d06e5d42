/*
 * Writes two parts of the help as HTML text, the expression reference and the keyboard shortcuts,
 * from the tables of scopes, operators and commands, so that a new entry there appears without a
 * change here. The entries are first gathered as rows of plain text, with type names made
 * readable, and the rows of functions and members are sorted. Escaping comes last, as a cell is
 * put into its markup, so rows must never hold escaped text. The results are fragments, without
 * the html and body elements around them.
 */
#include "help_reference_pages.hpp"

#include "tvx/app/menu/command_keys.hpp"
#include "tvx/app/menu/command_table.hpp"
#include "tvx/core/expression/expression_object_types.hpp"
#include "tvx/core/expression/global_scope.hpp"
#include "tvx/core/expression/operator_reference.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <fmt/format.h>

#include <wx/accel.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tvx::app {
namespace {

// Looks at each character of the input once, so the ampersand of an entity just written is not
// escaped again, as it could be with one replacement after another.
std::string html_escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
    case '&': escaped += "&amp;"; break;
    case '<': escaped += "&lt;"; break;
    case '>': escaped += "&gt;"; break;
    case '"': escaped += "&quot;"; break;
    default: escaped += c;
    }
  }
  return escaped;
}

// The type as a planner writes about it: "__activity_type" is "activity",
// "[__activity_type]" a list of activities.
std::string readable_type(std::string_view type) {
  std::string text(type);
  // Removes every occurrence, searching from the start again after each, since an erasure can join
  // what stood on both sides into a new match. The part must not be empty, or the loop would not
  // end.
  const auto drop = [&text](std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part)) {
      text.erase(at, part.size());
    }
  };
  drop("__");
  drop("_type");
  // A bare "[]" has no item type to name and stays as it is.
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    std::string item = text.substr(1, text.size() - 2);
    // The plural is formed while underscores still stand: "[total_cost]" becomes "list of
    // total_costs" here and "list of total costs" below.
    text = "list of " + (item.ends_with('y') ? item.substr(0, item.size() - 1) + "ies" : item + "s");
  }
  // Comes last, because "_type" could not be found once its underscore was a blank.
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// Callable is deduced from the symbol passed, so functions and methods share this. With the prefix
// "activity.", a method `f` taking a "__date_type" named `d` reads "activity.f(date d)". Names and
// types are walked by one index, so each name needs its type.
template <class Callable>
std::string signature_text(const Signature<Callable>& signature, std::string_view prefix) {
  std::string text = fmt::format("{}{}(", prefix, signature.name);
  for (std::size_t i = 0; i < signature.parameter_names.size(); ++i) {
    text += fmt::format("{}{} {}", i == 0 ? "" : ", ", readable_type(signature.parameter_types[i]),
                        signature.parameter_names[i]);
  }
  return text + ")";
}

// One table row in plain text. The second text is a result type, a member's type or a command's
// label, depending on the table.
struct ReferenceRow {
  std::string written;
  std::string gives;
};

// The callable and computed names of a scope, by name.
std::vector<ReferenceRow> callable_rows(const Scope& scope, std::string_view prefix) {
  std::vector<ReferenceRow> rows;
  for (const auto& [name, symbol] : scope.symbols) {
    // Each overload gets a row of its own. A symbol of none of the kinds tested here is passed
    // over; data members are left to member_rows.
    if (const auto* set = std::get_if<FunctionOverloadSet>(&symbol)) {
      for (const FunctionSymbol& overload : set->overloads) {
        rows.push_back({signature_text(overload, prefix), readable_type(overload.result_type)});
      }
    } else if (const auto* function = std::get_if<FunctionSymbol>(&symbol)) {
      rows.push_back({signature_text(*function, prefix), readable_type(function->result_type)});
    } else if (const auto* methods = std::get_if<MethodOverloadSet>(&symbol)) {
      for (const MethodSymbol& overload : methods->overloads) {
        rows.push_back({signature_text(overload, prefix), readable_type(overload.result_type)});
      }
    } else if (const auto* method = std::get_if<MethodSymbol>(&symbol)) {
      rows.push_back({signature_text(*method, prefix), readable_type(method->result_type)});
    } else if (const auto* computed = std::get_if<ComputedValueSymbol>(&symbol)) {
      // A computed value is listed by its bare name, without the prefix or parentheses, even among
      // an object's methods.
      rows.push_back({std::string(computed->name), readable_type(computed->type)});
    }
  }
  // Sorting the whole written text keeps overloads together, ordered by their parameters. The
  // order is by character code, capitals before small letters.
  std::sort(rows.begin(), rows.end(), [](const ReferenceRow& a, const ReferenceRow& b) { return a.written < b.written; });
  return rows;
}

// The data members of an object type, by name.
std::vector<ReferenceRow> member_rows(const Scope& scope) {
  std::vector<ReferenceRow> rows;
  for (const auto& [name, symbol] : scope.symbols) {
    std::visit(
        [&rows](const auto& member) {
          // Decided at compile time for each kind of symbol: one that has both a `tag` and a
          // `type` gives a row, and the others compile to nothing. A new kind with both fields
          // would be listed without a change here.
          if constexpr (requires { member.tag; member.type; }) {
            rows.push_back({std::string(member.name), readable_type(member.type)});
          }
        },
        symbol);
  }
  std::sort(rows.begin(), rows.end(), [](const ReferenceRow& a, const ReferenceRow& b) { return a.written < b.written; });
  return rows;
}

// The cells are escaped here, but the two headings go in as they are and must already be valid
// HTML.
std::string rows_table(const std::vector<ReferenceRow>& rows, std::string_view first, std::string_view second) {
  std::string html = fmt::format("<table border=\"1\" cellpadding=\"3\">\n<tr><th>{}</th><th>{}</th></tr>\n",
                                 first, second);
  for (const ReferenceRow& row : rows) {
    html += fmt::format("<tr><td><code>{}</code></td><td>{}</td></tr>\n", html_escaped(row.written),
                        html_escaped(row.gives));
  }
  return html + "</table>\n";
}

// "&Schedule Now" without its mnemonic, "Find && &Replace..." as it reads.
std::string menu_text(std::string_view label) {
  std::string text;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      if (i + 1 < label.size() && label[i + 1] == '&') {
        text += '&';
        // Steps over the second ampersand of a pair, which would otherwise be read as the start of
        // another mnemonic.
        ++i;
      }
      continue;
    }
    text += label[i];
  }
  // The dots go in threes, so "Replace..." gives "Replace", while one or two dots at the end stay.
  while (text.ends_with("...")) {
    text.erase(text.size() - 3);
  }
  return text;
}

} // namespace

std::string expression_reference_html() {
  std::string html = "<h2><a name=\"functions\">Functions and values</a></h2>\n";
  html += "<p>Every expression can use these, whatever it is written for.</p>\n";
  html += rows_table(callable_rows(*global_scope(), ""), "Written", "Gives");

  html += "<h2><a name=\"objects\">Objects and their members</a></h2>\n";
  html += "<p>A member is written after its object and a dot, or alone inside a filter or column expression, where "
          "the activity is the object. Names with blanks are written in brackets: <code>[Total Float]</code>.</p>\n";
  const Scope& types = *expression_object_types();
  std::vector<const StructSymbol*> objects;
  for (const auto& [name, symbol] : types.symbols) {
    if (const auto* object = std::get_if<StructSymbol>(&symbol)) {
      objects.push_back(object);
    }
  }
  // Sorted by the readable name, the one the headings show, and not by the name in the scope.
  std::sort(objects.begin(), objects.end(),
            [](const StructSymbol* a, const StructSymbol* b) { return readable_type(a->name) < readable_type(b->name); });
  for (const StructSymbol* object : objects) {
    const std::string name = readable_type(object->name);
    html += fmt::format("<h3>{}</h3>\n", html_escaped(name));
    // The name serves as a prefix unescaped, since rows_table escapes the whole row.
    const std::vector<ReferenceRow> methods = callable_rows(*object->members, name + ".");
    // An object without methods, or without members below, gets no table instead of one with only
    // a heading.
    if (!methods.empty()) {
      html += rows_table(methods, "Method", "Gives");
    }
    const std::vector<ReferenceRow> members = member_rows(*object->members);
    if (!members.empty()) {
      html += rows_table(members, "Member", "Type");
    }
  }

  html += "<h2><a name=\"operators\">Operators</a></h2>\n";
  html += "<p>From the tightest binding to the loosest; operators of one row of this list bind alike and are "
          "read from left to right. <code>and</code> may be written for <code>&amp;&amp;</code>, <code>or</code> "
          "for <code>||</code> and <code>==</code> for <code>=</code>. Each operator takes exactly the pairs of "
          "operand types listed; a type ending in <code>?</code> may be empty.</p>\n";
  // The entries are written in the order they come, so the text's "from the tightest binding to
  // the loosest" depends on the order of this table.
  for (const OperatorReference& entry : binary_operator_reference()) {
    html += fmt::format("<h3><code>{}</code></h3>\n<table border=\"1\" cellpadding=\"3\">\n"
                        "<tr><th>Left</th><th>Right</th><th>Gives</th></tr>\n",
                        html_escaped(entry.symbol));
    for (const OperatorSignature& signature : entry.signatures) {
      // A mark after the type's name survives: "__date_type?" reads "date?".
      html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>\n", html_escaped(readable_type(signature.left)),
                          html_escaped(readable_type(signature.right)),
                          html_escaped(readable_type(signature.result)));
    }
    html += "</table>\n";
  }
  return html;
}

// Commands with a key in the command table come first, then the frame's own keys that are not
// among them. The rows are not sorted, so both tables' order is what the reader sees.
std::string keyboard_shortcuts_html() {
  std::vector<ReferenceRow> rows;
  for (const Command& command : command_table()) {
    // The developer tools' own key is not the planner's.
    if (*command.key != '\0' && command.id != cmd::DevToggleFpsDisplay) {
      rows.push_back({command.key, menu_text(command.label)});
    }
  }
  for (const CommandKey& key : project_frame_keys()) {
    const Command* command = find_command(key.id);
    const std::string text = wxAcceleratorEntry(key.flags, key.key, key.id).ToString().utf8_string();
    // Compares the exact text, so a key is recognised as listed only if the command table spells
    // it as wxWidgets does: "Ctrl+S" and "CTRL+S" would give two rows. Rows added by this loop
    // count too.
    const bool listed = std::any_of(rows.begin(), rows.end(), [&text](const ReferenceRow& row) {
      return row.written == text;
    });
    // A key whose command is not found has no label to show and is left out. A command may still
    // appear twice, under two different keys.
    if (command != nullptr && !listed) {
      rows.push_back({text, menu_text(command->label)});
    }
  }
  std::string html = "<table border=\"1\" cellpadding=\"3\">\n<tr><th>Key</th><th>Command</th></tr>\n";
  for (const ReferenceRow& row : rows) {
    html += fmt::format("<tr><td><b>{}</b></td><td>{}</td></tr>\n", html_escaped(row.written), html_escaped(row.gives));
  }
  return html + "</table>\n";
}

} // namespace tvx::app
