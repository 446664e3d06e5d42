/*
 * Orders storepoints by name, data date or creation time, each with a strict less-than that a sort
 * can use. The pointer forms dereference both arguments and hand over to the reference forms, so
 * neither pointer may be null.
 */
#include "tvx/core/storepoint/storepoint_order.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

bool storepoint_name_less(const Storepoint& a, const Storepoint& b) { return a.getName() < b.getName(); }

bool storepoint_data_date_less(const Storepoint& a, const Storepoint& b) {
  return a.getDataDate() < b.getDataDate();
}

bool storepoint_creation_time_less(const Storepoint& a, const Storepoint& b) {
  return a.getCreationTime() < b.getCreationTime();
}

bool storepoint_name_less(const Storepoint* a, const Storepoint* b) { return storepoint_name_less(*a, *b); }

bool storepoint_data_date_less(const Storepoint* a, const Storepoint* b) {
  return storepoint_data_date_less(*a, *b);
}

bool storepoint_creation_time_less(const Storepoint* a, const Storepoint* b) {
  return storepoint_creation_time_less(*a, *b);
}

} // namespace tvx
