#pragma once

// The kind-pair tables of the comparison operators, as their rows read.

#include "operator_test_support.hpp"

namespace tvx::operator_test {

// The pairs that order: one type on both sides, plain or optional, and an
// integer beside a plain span. Every result is a plain bool.
inline std::vector<OperatorRow> ordered_rows() {
  return {
      {"bool", {{"bool", "bool"}, {"bool?", "bool"}}},
      {"integer", {{"integer", "bool"}, {"span", "bool"}, {"integer?", "bool"}}},
      {"number", {{"number", "bool"}, {"number?", "bool"}}},
      {"string", {{"string", "bool"}, {"string?", "bool"}}},
      {"span", {{"span", "bool"}, {"integer", "bool"}, {"span?", "bool"}}},
      {"date", {{"date", "bool"}, {"date?", "bool"}}},
      {"uuid", {{"uuid", "bool"}, {"uuid?", "bool"}}},
      {"currency", {{"currency", "bool"}, {"currency?", "bool"}}},
      {"percent", {{"percent", "bool"}, {"percent?", "bool"}}},
      {"bool?", {{"bool", "bool"}, {"bool?", "bool"}}},
      {"integer?", {{"integer", "bool"}, {"integer?", "bool"}}},
      {"number?", {{"number", "bool"}, {"number?", "bool"}}},
      {"string?", {{"string", "bool"}, {"string?", "bool"}}},
      {"span?", {{"span", "bool"}, {"span?", "bool"}}},
      {"date?", {{"date", "bool"}, {"date?", "bool"}}},
      {"uuid?", {{"uuid", "bool"}, {"uuid?", "bool"}}},
      {"currency?", {{"currency", "bool"}, {"currency?", "bool"}}},
      {"percent?", {{"percent", "bool"}, {"percent?", "bool"}}},
  };
}

// The ordered pairs and two objects of one kind, compared by identity.
inline std::vector<OperatorRow> equality_rows() {
  std::vector<OperatorRow> rows = ordered_rows();
  for (std::size_t kind = 18; kind <= 24; ++kind) {
    rows.push_back({value_kind_type_names[kind], {{value_kind_type_names[kind], "bool"}}});
  }
  return rows;
}

} // namespace tvx::operator_test
