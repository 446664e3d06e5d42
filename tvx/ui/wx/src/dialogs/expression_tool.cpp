/*
 * Lets the user type a layout expression, press Enter and see its value. The text is compiled
 * first and then evaluated against the layout given at construction; a failure at either stage
 * appears as a tip on the entry field, and a success goes to the result field. The layout is held
 * by plain pointer and read at each evaluation, so it must outlive the dialog.
 */
#include "tvx/ui/wx/dialogs/expression_tool.hpp"

#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/expression/value_text.hpp"
#include "tvx/ui/wx/widgets/expression_entry.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(ExpressionTool, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ExpressionTool, wxDialog)
  EVT_TEXT_ENTER(ExpressionTool::entryId, ExpressionTool::onExpressionEnter)
wxEND_EVENT_TABLE()
// clang-format on

ExpressionTool::ExpressionTool() = default;

ExpressionTool::ExpressionTool(tvx::Project* project, const tvx::Layout* layout, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : project_(project), layout_(layout) {
  Create(parent, id, title, position, size, style);
}

bool ExpressionTool::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                            const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void ExpressionTool::CreateControls() {
  auto* box = new wxBoxSizer(wxVERTICAL);
  SetSizer(box);
  const int border = FromDIP(3);
  box->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation("Expression:"), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText"),
           0, wxLEFT | wxRIGHT | wxTOP, border);
  // wxTE_PROCESS_ENTER turns the Enter key into the text-enter event that the event table routes
  // to onExpressionEnter.
  entry = new ExpressionEntry(this, entryId, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(300, 50)),
                              wxTE_MULTILINE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
  box->Add(entry, 0, wxEXPAND | wxALL, border);
  box->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation("Result:"), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText"),
           0, wxALL, border);
  result = new wxTextCtrl(this, resultId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "text");
  box->Add(result, 0, wxEXPAND | wxALL, border);
}

// The title and message stay in the fields after the tip has gone; a later successful evaluation
// does not clear them.
void ExpressionTool::showError(const wxString& title, const std::string& message) {
  lastToolTipTitle = title;
  lastToolTipMessage = wxString::FromUTF8(message);
  show_error_tip(entry, title, lastToolTipMessage);
}

// On every error path the result field keeps the value of the last successful evaluation.
void ExpressionTool::onExpressionEnter(wxCommandEvent&) {
  const std::string text = entry->GetValue().utf8_string();
  const LayoutExpressionResult compiled = compile_layout_expression(text);
  if (const auto* parse = std::get_if<ExpressionParseError>(&compiled)) {
    showError("Expression error", parse->typedText());
    return;
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&compiled)) {
    showError("Expression error", semantic->text);
    return;
  }
  // Tested after compiling, so faulty text is reported as such even when there is no layout to
  // evaluate against.
  if (layout_ == nullptr) {
    showError("Evaluation error", "Expression did not evaluate to Value");
    return;
  }
  // std::get would throw if compiled held an error; the two checks above have returned for both
  // error types by now.
  const EvaluationResult evaluated = std::get<LayoutExpression>(compiled).evaluate(*layout_);
  if (const auto* value = std::get_if<Value>(&evaluated)) {
    result->SetValue(wxString::FromUTF8(value_to_str(*value)));
  } else {
    showError("Evaluation error", std::get<EvaluationError>(evaluated).message);
  }
}

} // namespace tvx::ui::wx
