#include "combo_texts.hpp"

#include <wx/combobox.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace tvx::ui::wx::platform {

#ifdef __WXGTK__
namespace {

// The combo and list calls, looked up in the GTK library the toolkit has
// loaded: its development headers are not part of the build.
struct GtkComboCalls {
  using GetModel = void* (*)(void* combo);
  using GetHasEntry = int (*)(void* combo);
  using GetEntryTextColumn = int (*)(void* combo);
  using IsListStore = int (*)(void* model);
  using InsertWithValues = void (*)(void* store, void* iter, int position, ...);
  using ListStoreType = unsigned long (*)();
  using TypeCheck = int (*)(void* instance, unsigned long type);

  GetModel getModel = nullptr;
  GetHasEntry getHasEntry = nullptr;
  GetEntryTextColumn getEntryTextColumn = nullptr;
  InsertWithValues insertWithValues = nullptr;
  ListStoreType listStoreType = nullptr;
  TypeCheck typeCheck = nullptr;

  bool usable() const {
    return getModel != nullptr && getHasEntry != nullptr && getEntryTextColumn != nullptr &&
           insertWithValues != nullptr && listStoreType != nullptr && typeCheck != nullptr;
  }
};

template <typename Call> Call gtk_call(const char* name) { return reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, name)); }

const GtkComboCalls& gtk_combo_calls() {
  static const GtkComboCalls calls = [] {
    GtkComboCalls found;
    found.getModel = gtk_call<GtkComboCalls::GetModel>("gtk_combo_box_get_model");
    found.getHasEntry = gtk_call<GtkComboCalls::GetHasEntry>("gtk_combo_box_get_has_entry");
    found.getEntryTextColumn = gtk_call<GtkComboCalls::GetEntryTextColumn>("gtk_combo_box_get_entry_text_column");
    found.insertWithValues = gtk_call<GtkComboCalls::InsertWithValues>("gtk_list_store_insert_with_values");
    found.listStoreType = gtk_call<GtkComboCalls::ListStoreType>("gtk_list_store_get_type");
    found.typeCheck = gtk_call<GtkComboCalls::TypeCheck>("g_type_check_instance_is_a");
    return found;
  }();
  return calls;
}

} // namespace

bool insert_combo_text(wxComboBox& combo, unsigned index, const wxString& text) {
  const GtkComboCalls& calls = gtk_combo_calls();
  void* widget = combo.GetHandle();
  if (!calls.usable() || widget == nullptr) {
    return false;
  }
  void* model = calls.getModel(widget);
  if (model == nullptr || calls.typeCheck(model, calls.listStoreType()) == 0) {
    return false;
  }
  // The column GTK's own insertion writes: the entry's for a combo with
  // one, otherwise the first.
  const int column = calls.getHasEntry(widget) != 0 ? calls.getEntryTextColumn(widget) : 0;
  calls.insertWithValues(model, nullptr, static_cast<int>(index), column, static_cast<const char*>(text.utf8_str()),
                         -1);
  return true;
}
#else
bool insert_combo_text(wxComboBox&, unsigned, const wxString&) { return false; }
#endif

} // namespace tvx::ui::wx::platform
