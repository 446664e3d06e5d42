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
  using Callback = void (*)();
  using ClosureNotify = void (*)(void* data, void* closure);
  using SignalConnect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                          ClosureNotify destroy, int flags);
  using ForEachChild = void (*)(void* container, void (*callback)(void* widget, void* data), void* data);
  using WidgetType = unsigned long (*)();
  using GetChild = void* (*)(void* bin);
  using SetText = void (*)(void* entry, const char* text);
  using SetSensitivity = void (*)(void* combo, int sensitivity);

  GetModel getModel = nullptr;
  GetHasEntry getHasEntry = nullptr;
  GetEntryTextColumn getEntryTextColumn = nullptr;
  InsertWithValues insertWithValues = nullptr;
  ListStoreType listStoreType = nullptr;
  TypeCheck typeCheck = nullptr;
  SignalConnect signalConnect = nullptr;
  ForEachChild forall = nullptr;
  WidgetType containerType = nullptr;
  WidgetType toggleButtonType = nullptr;
  WidgetType entryType = nullptr;
  GetChild binChild = nullptr;
  SetText entrySetText = nullptr;
  SetSensitivity setButtonSensitivity = nullptr;

  bool popupUsable() const {
    return signalConnect != nullptr && forall != nullptr && containerType != nullptr && toggleButtonType != nullptr &&
           typeCheck != nullptr;
  }
  bool entryUsable() const {
    return binChild != nullptr && entryType != nullptr && entrySetText != nullptr && typeCheck != nullptr;
  }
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
    found.signalConnect = gtk_call<GtkComboCalls::SignalConnect>("g_signal_connect_data");
    found.forall = gtk_call<GtkComboCalls::ForEachChild>("gtk_container_forall");
    found.containerType = gtk_call<GtkComboCalls::WidgetType>("gtk_container_get_type");
    found.toggleButtonType = gtk_call<GtkComboCalls::WidgetType>("gtk_toggle_button_get_type");
    found.entryType = gtk_call<GtkComboCalls::WidgetType>("gtk_entry_get_type");
    found.binChild = gtk_call<GtkComboCalls::GetChild>("gtk_bin_get_child");
    found.entrySetText = gtk_call<GtkComboCalls::SetText>("gtk_entry_set_text");
    found.setButtonSensitivity = gtk_call<GtkComboCalls::SetSensitivity>("gtk_combo_box_set_button_sensitivity");
    return found;
  }();
  return calls;
}

// What a popup hook calls; one per connection, freed with it.
struct PopupHook {
  void (*before)(void* data);
  void* data;
};

void free_popup_hook(void* hook, void*) { delete static_cast<PopupHook*>(hook); }

// The combo's "popup" signal, emitted ahead of its own opening.
void popup_signalled(void*, void* hook) {
  const auto* called = static_cast<const PopupHook*>(hook);
  called->before(called->data);
}

// GDK's event types, the first field of every event, and the focus event's
// field telling focus came in (after the type, the window and a byte).
constexpr int gdk_key_press = 8;
constexpr int gdk_button_press = 4;
constexpr int gdk_focus_change = 12;
constexpr int gdk_scroll = 31;
struct GdkFocusEventStart {
  int type;
  void* window;
  signed char sendEvent;
  short in;
};

// The button's "event" signal comes before the handlers of each event.
// A press: a combo of menu style opens its list directly, past the popup
// signal. The wheel: the button passes it up to the combo, which steps from
// its item picked. Focus and keys: the combo moves its item picked by keys
// the button takes, and wx hears none of them.
int button_event(void*, void* event, void* hook) {
  if (event == nullptr) {
    return 0;
  }
  const int type = *static_cast<const int*>(event);
  if (type == gdk_button_press || type == gdk_scroll || type == gdk_key_press ||
      (type == gdk_focus_change && static_cast<const GdkFocusEventStart*>(event)->in != 0)) {
    const auto* called = static_cast<const PopupHook*>(hook);
    called->before(called->data);
  }
  return 0;
}

// The entry's "changed" signal, for each change of its text.
void text_changed(void*, void* hook) {
  const auto* called = static_cast<const PopupHook*>(hook);
  called->before(called->data);
}

// The combo's button, among its internal children or theirs.
struct ButtonSearch {
  const GtkComboCalls* calls;
  void* button = nullptr;
};

void find_toggle_button(void* widget, void* search) {
  auto* found = static_cast<ButtonSearch*>(search);
  if (found->button != nullptr) {
    return;
  }
  if (found->calls->typeCheck(widget, found->calls->toggleButtonType()) != 0) {
    found->button = widget;
  } else if (found->calls->typeCheck(widget, found->calls->containerType()) != 0) {
    found->calls->forall(widget, &find_toggle_button, search);
  }
}

} // namespace

bool call_before_combo_popup(wxComboBox& combo, void (*before)(void* data), void* data) {
  const GtkComboCalls& calls = gtk_combo_calls();
  void* widget = combo.GetHandle();
  if (!calls.popupUsable() || widget == nullptr) {
    return false;
  }
  ButtonSearch search{&calls};
  calls.forall(widget, &find_toggle_button, &search);
  if (search.button == nullptr) {
    return false;
  }
  calls.signalConnect(widget, "popup", reinterpret_cast<GtkComboCalls::Callback>(&popup_signalled),
                      new PopupHook{before, data}, &free_popup_hook, 0);
  calls.signalConnect(search.button, "event", reinterpret_cast<GtkComboCalls::Callback>(&button_event),
                      new PopupHook{before, data}, &free_popup_hook, 0);
  return true;
}

bool call_on_combo_text_change(wxComboBox& combo, void (*changed)(void* data), void* data) {
  const GtkComboCalls& calls = gtk_combo_calls();
  void* widget = combo.GetHandle();
  if (!calls.entryUsable() || calls.signalConnect == nullptr || widget == nullptr) {
    return false;
  }
  void* entry = calls.binChild(widget);
  if (entry == nullptr || calls.typeCheck(entry, calls.entryType()) == 0) {
    return false;
  }
  calls.signalConnect(entry, "changed", reinterpret_cast<GtkComboCalls::Callback>(&text_changed),
                      new PopupHook{changed, data}, &free_popup_hook, 0);
  return true;
}

void keep_combo_button_sensitive(wxComboBox& combo, bool keep) {
  const GtkComboCalls& calls = gtk_combo_calls();
  void* widget = combo.GetHandle();
  if (calls.setButtonSensitivity != nullptr && widget != nullptr) {
    // GTK_SENSITIVITY_ON and GTK_SENSITIVITY_AUTO, the combo's own.
    calls.setButtonSensitivity(widget, keep ? 1 : 0);
  }
}

bool set_combo_entry_text(wxComboBox& combo, const wxString& text) {
  const GtkComboCalls& calls = gtk_combo_calls();
  void* widget = combo.GetHandle();
  if (!calls.entryUsable() || widget == nullptr) {
    return false;
  }
  void* entry = calls.binChild(widget);
  if (entry == nullptr || calls.typeCheck(entry, calls.entryType()) == 0) {
    return false;
  }
  calls.entrySetText(entry, static_cast<const char*>(text.utf8_str()));
  return true;
}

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
bool call_before_combo_popup(wxComboBox&, void (*)(void*), void*) { return false; }
bool call_on_combo_text_change(wxComboBox&, void (*)(void*), void*) { return false; }
void keep_combo_button_sensitive(wxComboBox&, bool) {}
bool set_combo_entry_text(wxComboBox&, const wxString&) { return false; }
#endif

} // namespace tvx::ui::wx::platform
