#pragma once

namespace tvx {

class Storepoint;

// Orders for lists of storepoints. Names compare byte by byte (a proper
// prefix first); data dates and creation times earlier first.
bool storepoint_name_less(const Storepoint& a, const Storepoint& b);
bool storepoint_data_date_less(const Storepoint& a, const Storepoint& b);
bool storepoint_creation_time_less(const Storepoint& a, const Storepoint& b);

// The same for lists of storepoint pointers (never null).
bool storepoint_name_less(const Storepoint* a, const Storepoint* b);
bool storepoint_data_date_less(const Storepoint* a, const Storepoint* b);
bool storepoint_creation_time_less(const Storepoint* a, const Storepoint* b);

} // namespace tvx
