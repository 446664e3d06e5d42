#pragma once

// What the multiple relating dialog answers in its successor mode ("Add
// Successors"): the activities checked, in the dialog's list order, and the
// position of the type chosen under "Relate" ("Finish to Start", "Finish to
// Finish", "Start to Start", "Start to Finish").

#include <boost/uuid/uuid.hpp>

#include <vector>

namespace tvx::app {

struct MultiRelateChoice {
  std::vector<boost::uuids::uuid> checked;
  int relate = 0;
};

} // namespace tvx::app
