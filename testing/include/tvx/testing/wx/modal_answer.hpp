#pragma once

// Answers the modal dialogs a test expects: the function sees each dialog
// before it would show and returns its result (wxID_NONE lets the next hook
// decide). Registered for its own lifetime, so it is asked before the
// toolkit environment's hook for unexpected dialogs.

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

namespace tvx::testing {

class ModalAnswer final : public wxModalDialogHook {
public:
  explicit ModalAnswer(std::function<int(wxDialog&)> answer) : answer_(std::move(answer)) { Register(); }
  ~ModalAnswer() override { Unregister(); }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  int shown = 0;

protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    return answer_(*dialog);
  }
  void Exit(wxDialog*) override {}

private:
  std::function<int(wxDialog&)> answer_;
};

} // namespace tvx::testing
