#include "tvx/app/menu/command_keys.hpp"

#include <wx/accel.h>
#include <wx/defs.h>

namespace tvx::app {
namespace {

const CommandKey keys[] = {
    {wxACCEL_NORMAL, WXK_F9, cmd::ScheduleNow},
    {wxACCEL_NORMAL, WXK_INSERT, cmd::InsertActivity},
    {wxACCEL_CTRL, static_cast<int>('Q'), cmd::QuickFilterFocus},
    // The Fit commands' keys, also in the View menu's labels: here they act
    // in the frame's own key handling, where no widget's mnemonic (the Task
    // Notes pane's "&Save" and "&Discard") takes them first.
    {wxACCEL_ALT, static_cast<int>('S'), cmd::ViewFitToProjectStartAndFinish},
    {wxACCEL_ALT, static_cast<int>('D'), cmd::ViewFitToDataDateAndFinish},
    {wxACCEL_ALT, static_cast<int>('A'), cmd::ViewFitToSelectedActivities},
};

} // namespace

std::span<const CommandKey> project_frame_keys() { return keys; }

} // namespace tvx::app
