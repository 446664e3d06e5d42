#pragma once

// "Code Library": edits a copy of the activity codes of the storepoint the
// layout shows, their values and bar colours, and picks the code that
// colours the layout's bars. After OK the caller submits takeChanges().codes
// as one command and writes barColorCode into the timescaling.

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/ui/wx/dialogs/spell_check_functions.hpp"

#include <boost/uuid/uuid.hpp>

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <vector>

class wxButton;
class wxChoice;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxDataViewItem;

namespace tvx {
class Layout;
class Timescaling;
} // namespace tvx

namespace tvx::ui::wx {

class CodeLibraryModel;

// What OK hands to the caller.
struct CodeLibraryChanges {
  std::vector<ActivityCode> codes;
  std::optional<boost::uuids::uuid> barColorCode;
  // False when the layout has no timescaling: nothing to write.
  bool hasTimescaling = false;
};

class CodeLibrary : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int choiceId = 10001;
  static constexpr int addCodeId = 10002;
  static constexpr int addValueId = 10003;
  static constexpr int deleteId = 10004;
  static constexpr int moveUpId = 10005;
  static constexpr int moveDownId = 10006;
  static constexpr int spellCheckId = 10007;
  static constexpr int importId = 10008;
  static constexpr int editId = 10009;
  static constexpr int treeId = 10010;
  static constexpr int clearColorId = 10011;
  static constexpr int addColorCodeId = 9000;

  // The layout must show a storepoint; the timescaling may be null.
  CodeLibrary(tvx::Layout& layout, const Timescaling* timescaling, SpellCheckFunctions spelling, wxWindow* parent,
              const wxString& caption = "Code Library", const wxSize& size = wxSize(267, 185));
  ~CodeLibrary() override;

  CodeLibraryModel& model() { return *model_; }
  const std::optional<boost::uuids::uuid>& barColorCode() const { return barColorCode_; }
  CodeLibraryChanges takeChanges();

  void onAddCode();
  void onAddValue();
  void onEdit();
  void deleteSelection();
  void onMove(int step);
  void onClearColor();
  void onSpellCheck();
  void onBarColorCodeChoice();
  void onImport();
  void onAddColorCode();
  // Tests put their own file choice in place (an empty path cancels).
  std::function<wxString(wxWindow* parent)> chooseImportFile;
  void updateBarColorCodeChoice();
  void updateButtons();

  wxDataViewCtrl* tree = nullptr;
  wxButton* addCodeButton = nullptr;
  wxButton* addValueButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* moveUpButton = nullptr;
  wxButton* moveDownButton = nullptr;
  wxButton* clearColorButton = nullptr;
  wxButton* spellCheckButton = nullptr;
  wxButton* importButton = nullptr;
  wxChoice* choice = nullptr;

private:
  void createControls();
  void showAndEdit(const wxDataViewItem& item);

  tvx::Layout* layout_;
  const Timescaling* timescaling_;
  SpellCheckFunctions spelling_;
  CodeLibraryModel* model_ = nullptr;
  std::optional<boost::uuids::uuid> barColorCode_;
};

// Shows the dialog modally; the changes after OK, nothing after Cancel.
std::optional<CodeLibraryChanges> run_code_library_dialog(tvx::Layout& layout, SpellCheckFunctions spelling,
                                                          wxWindow* parent);

} // namespace tvx::ui::wx
