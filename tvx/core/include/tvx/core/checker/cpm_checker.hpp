#pragma once

namespace tvx {

// The schedule checker's state of one storepoint: the explanations that
// excuse activities from the checks. A new storepoint holds an empty one; it
// is not copied when a storepoint is duplicated.
class CPMChecker {
public:
  CPMChecker() = default;
};

} // namespace tvx
