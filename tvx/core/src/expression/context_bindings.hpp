#pragma once

#include "tvx/core/expression/expression_evaluator.hpp"

namespace tvx {

class Layout;
class Storepoint;

// Binds, in this order, "This Project" (the storepoint's project), "This
// Layout", "This Storepoint", "Baseline Storepoint" (the layout's baseline)
// and "Previous Storepoint" (the storepoint the given one was updated from,
// found among its project's storepoints); each may be null.
void bind_storepoint_context(ValueScope& scope, const Storepoint* storepoint, const Layout* layout);

} // namespace tvx
