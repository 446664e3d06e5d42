#pragma once

// What a project document needs of its view for the exports: the layout its
// active chart window shows. A view that has chart windows implements it;
// without one the exports take the project's first Gantt layout.

namespace tvx {
class Layout;
}

namespace tvx::app {

class ActiveLayoutSource {
public:
  virtual ~ActiveLayoutSource() = default;
  // The layout of the active chart window; null when no window is shown.
  virtual Layout* activeLayout() const = 0;
};

} // namespace tvx::app
