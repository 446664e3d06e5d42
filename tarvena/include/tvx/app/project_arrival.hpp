#pragma once

// What a project document tells each of its views once its project
// arrived (created, opened or imported): the view fills its notebook and
// panes and shows its frame, kept hidden until then.

namespace tvx::app {

class ProjectArrival {
public:
  virtual ~ProjectArrival() = default;
  virtual void showFrame() = 0;
};

} // namespace tvx::app
