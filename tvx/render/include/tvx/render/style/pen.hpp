#pragma once

// The stroke type lives with the layouts that store it.
#include "tvx/core/layout/pen.hpp"
