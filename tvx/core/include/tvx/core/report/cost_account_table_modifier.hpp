#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class CostAccount;
class Project;
class ReportTemplate;
class Storepoint;

// The report table of the storepoint's cost-account tree
// ("x-cost-account-table="), with chosen money columns.
class CostAccountTableModifier {
public:
  struct Column {
    std::int32_t kind;
    std::string heading;
  };

  static std::string table(const std::string& optionString, const ReportTemplate& report);

  // 1 "name", 2 "budget", 3 "billed", 4 "budget-remaining",
  // 5 "est-remaining-cost", 6 "est-total-cost", 7 "est-total-variance";
  // 0 for any other key.
  static std::int32_t column_kind(std::string_view key);
  // The kind's default heading; empty for kind 0.
  static std::string column_header(std::int32_t kind);

  // The account's row, indented by its depth, then its descendants' in
  // pre-order, each one level deeper than its parent.
  static void print_account(std::string& output, const Project& project, const Storepoint& storepoint,
                            const CostAccount& account, const std::vector<Column>& columns, std::size_t depth);
};

} // namespace tvx
