#pragma once

// The faults the developer menu's crash tests cause, so that the crash
// reporting can be tried with each kind of signal. Never returns.

namespace tvx::app {

enum class DeveloperFault {
  AccessViolation,   // a write through a null pointer: SIGSEGV
  ExceedArrayBounds, // a write far past the end of an array: SIGSEGV
  StackOverflow,     // unbounded recursion: SIGSEGV
  DivideByZero,      // an integer division by a volatile zero: SIGFPE
};

[[noreturn]] void raise_developer_fault(DeveloperFault fault);

// Whether "ui.developer_tools.enable" is set; every developer command does
// nothing without it.
bool developer_tools_enabled();

} // namespace tvx::app
