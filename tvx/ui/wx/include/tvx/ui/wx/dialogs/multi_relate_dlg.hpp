#pragma once

// "Add Successors" / "Add Predecessors": picks, from every activity of the
// layout's storepoint, those to relate to one activity, with one
// relationship type. It only chooses; the opener builds the relationships
// and submits them as one command. The candidates are sorted once; the
// list is virtual, so a storepoint of 100,000 activities opens and filters
// quickly, and typing in the search is applied once it pauses.

#include "tvx/ui/wx/dialogs/multi_relate_candidates.hpp"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <vector>

class wxListCtrl;
class wxRadioBox;
class wxSearchCtrl;

namespace tvx {
class Activity;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class MultiRelateDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int searchId = 10001;
  static constexpr int relateChoiceId = 10002;
  static constexpr int listId = 10003;
  // How long the search waits for the next keystroke.
  static constexpr int searchPauseMilliseconds = 200;

  MultiRelateDlg();
  // The id and position are not used; the title is replaced.
  MultiRelateDlg(Project* project, tvx::Layout* layout, const Activity* activity, bool addSuccessors,
                 RelationshipType wanted, wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxString& title = "Add", const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxSize(267, 185));
  ~MultiRelateDlg() override;

  bool Create(RelationshipType wanted, wxWindow* parent, const wxString& title, const wxPoint& position,
              const wxSize& size);

  // The checked activities in list order, and the type of the "Relate"
  // choice.
  std::vector<const Activity*> checkedActivities() const;
  RelationshipType relationshipType() const;
  MultiRelateChoice choice() const;

  // Rebuilds the list for the search text now (typing waits for a pause).
  void populateList();
  MultiRelateCandidates* candidates() const { return candidates_.get(); }
  Project* project() const { return project_; }

  wxRadioBox* relateChoice = nullptr;
  wxSearchCtrl* search = nullptr;
  wxListCtrl* candidateList = nullptr;

private:
  class CandidateList;

  void CreateControls();
  void OnSearchText(wxCommandEvent& event);
  void OnSearchPause(wxTimerEvent& event);
  void OnRelateChoice(wxCommandEvent& event);
  void OnRelateClick(wxCommandEvent& event);
  void OnCancelClick(wxCommandEvent& event);

  Project* project_ = nullptr;
  tvx::Layout* layout_ = nullptr;
  const Activity* activity_ = nullptr;
  bool addSuccessors_ = true;
  std::unique_ptr<MultiRelateCandidates> candidates_;
  wxTimer searchPause_;

  wxDECLARE_DYNAMIC_CLASS(MultiRelateDlg);
  wxDECLARE_EVENT_TABLE();
};

// Shows the dialog modally; the choice after "&Relate", none after Cancel.
std::optional<MultiRelateChoice> run_multi_relate_dialog(wxWindow* parent, Project& project, Layout& layout,
                                                         const Activity& activity, bool addSuccessors,
                                                         RelationshipType wanted);

} // namespace tvx::ui::wx
