#pragma once

// "Edit Relationships": the type and lag of relationships picked in a chart,
// one row each, with Delete and "Lag to...". Changes nothing in the model;
// after OK the opener reads the changes and the deleted relationships and
// applies them as one command.

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/ui/wx/dialogs/relationship_edits.hpp"

#include <wx/dialog.h>

#include <utility>
#include <vector>

namespace tvx::ui::wx {

class FieldListCtrl;

class EditRelationships : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(EditRelationships);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int deleteId = 10002;
  static constexpr int lagToId = 10003;
  static constexpr int listId = 10005;

  EditRelationships();
  EditRelationships(std::vector<Relationship> relationships, wxWindow* parent,
                    const wxString& caption = "Edit Relationships");
  bool Create(std::vector<Relationship> relationships, wxWindow* parent,
              const wxString& caption = "Edit Relationships");
  ~EditRelationships() override;

  // Fills the list from the relationships; once, while the controls are
  // built.
  void setListControl();
  // (as stored, new form) of every row whose type or lag changed.
  std::vector<std::pair<Relationship, Relationship>> getRelationshipChanges() const;
  // The relationships removed with Delete, as stored, in the order deleted.
  const std::vector<Relationship>& deletedRelationships() const { return deleted_; }
  // The rows as OK reads them.
  std::vector<RelationshipRowEdit> rowEdits() const;

  FieldListCtrl* list = nullptr;

private:
  void createControls();
  void onDeleteClick(wxCommandEvent& event);
  void onLagToClick(wxCommandEvent& event);
  void onOkClick(wxCommandEvent& event);

  std::vector<Relationship> relationships_;
  std::vector<Relationship> deleted_;
};

} // namespace tvx::ui::wx
