/*
 * Builds an HTML table of a storepoint's cost accounts, indented by their place in the account
 * tree, with the money columns the report options ask for. Column keys are first turned into
 * numeric kinds, and those kinds then select both the default heading and the amount in each row.
 * The account name always fills a first column of its own, whatever the options list. Without a
 * storepoint only the heading rows are printed.
 */
#include "tvx/core/report/cost_account_table_modifier.hpp"

#include "report_table_text.hpp"

#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/cost/cost_account_totals.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/report/report_template_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/currency.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace tvx {
namespace {

struct CostAccountColumnKind {
  std::string_view key;
  std::string_view heading;
};

// Kinds 1 to 7, in order.
constexpr std::array<CostAccountColumnKind, 7> cost_account_column_kinds{{
    {"name", "Account Name"},
    {"budget", "Budget"},
    {"billed", "Billed"},
    {"budget-remaining", "Budget Remaining"},
    {"est-remaining-cost", "Est. Remaining Cost"},
    {"est-total-cost", "Est. Total Cost"},
    {"est-total-variance", "Est. Total Variance"},
}};

} // namespace

// Returns the one-based kind of a key, with 0 for an unknown one: "billed" sits at index 2 and
// gives 3, which selects the cost to date.
std::int32_t CostAccountTableModifier::column_kind(std::string_view key) {
  for (std::size_t i = 0; i < cost_account_column_kinds.size(); ++i) {
    if (cost_account_column_kinds[i].key == key) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

std::string CostAccountTableModifier::column_header(std::int32_t kind) {
  // Kind 0, the unknown key, ends here with an empty heading; the check also keeps the index below
  // within the array.
  if (kind < 1 || kind > static_cast<std::int32_t>(cost_account_column_kinds.size())) {
    return {};
  }
  return std::string(cost_account_column_kinds[static_cast<std::size_t>(kind - 1)].heading);
}

namespace {

void print_cost_account_row(std::string& output, const CostAccountRow& row, std::size_t depth,
                            const std::vector<CostAccountTableModifier::Column>& columns) {
  output += "<tr><td>";
  for (std::size_t i = 0; i < depth; ++i) {
    output += report_indent;
  }
  output += escape_html(row.account->name()) + "</td>";
  const CostAccountTotals& totals = row.totals;
  for (const CostAccountTableModifier::Column& column : columns) {
    // Left unset for a kind without an amount, which prints as an empty cell. An amount of zero is
    // set and therefore printed as money.
    std::optional<currency_t> money;
    switch (column.kind) {
    case 2: money = totals.budgetedCost; break;
    case 3: money = totals.costToDate; break;
    case 4: money = totals.remainingBudget(); break;
    case 5: money = totals.costToComplete(); break;
    case 6: money = totals.costToComplete() + totals.costToDate; break;
    // Positive means under budget. With a budget of 1000, 400 to date and 700 to complete, the
    // total is 1100 and the variance is -100.
    case 7: money = totals.budgetedCost - totals.costToComplete() - totals.costToDate; break;
    default: break; // a heading without a value: an empty cell keeps the rows in line
    }
    output += "<td>" + (money ? escape_html(currency_to_str(*money)) : std::string()) + "</td>";
  }
  output += "</tr>\n";
}

} // namespace

void CostAccountTableModifier::print_account(std::string& output, const Project& project,
                                             const Storepoint& storepoint, const CostAccount& account,
                                             const std::vector<Column>& columns, std::size_t depth) {
  // Every account's totals in one pass over the activities, in pre-order.
  for (const CostAccountRow& row : cost_account_table(account, storepoint, project.costToDateCalculation())) {
    // Row depths count from the account passed in, so the caller's depth is added to place the
    // subtree.
    print_cost_account_row(output, row, depth + row.depth, columns);
  }
}

std::string CostAccountTableModifier::table(const std::string& optionString, const ReportTemplate& report) {
  const ReportTemplateOptions options(optionString);
  std::vector<Column> columns;
  for (const std::string& value : options.settings("columns")) {
    const ReportColumnSpec spec = split_report_column(value);
    const std::int32_t kind = column_kind(spec.key);
    // An unknown key keeps its column, unlike in the activity table: it shows its given heading,
    // or none, above empty cells.
    columns.push_back({kind, spec.heading ? std::string(*spec.heading) : column_header(kind)});
  }
  std::string output(report_table_open);
  output += "<tr><td><b>Account Name</b></td>";
  for (const Column& column : columns) {
    output += "<td><b>" + escape_html(column.heading) + "</b></td>";
  }
  // One more than the chosen columns, for the name column that comes first.
  output += fmt::format("</tr>\n<tr><td colspan=\"{}\" bgcolor=\"#000000\"></td></tr>\n", columns.size() + 1);
  if (const Storepoint* storepoint = report.storepoint()) {
    print_account(output, report.project(), *storepoint, storepoint->costAccounts(), columns, 0);
  }
  output += "</table>\n";
  return output;
}

} // namespace tvx
