#pragma once

// Starts the toolkit once per window-test process, when the tests run (not
// while they are only listed), and stops it after the last test. While it
// runs, a failed toolkit assertion and any modal dialog that no test
// expected (wxTEST_DIALOG) are test failures; such a dialog is answered
// with Cancel instead of waiting for a person.

namespace tvx::testing {

bool register_toolkit_environment();

// Every window-test source includes this header, so the environment is
// registered in every window-test executable.
inline const bool toolkit_environment_registered = register_toolkit_environment();

} // namespace tvx::testing
