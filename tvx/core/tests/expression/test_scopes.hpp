#pragma once

#include "tvx/core/expression/symbol_scope.hpp"

namespace tvx::testing {

// Stand-ins for the built-in, object-type and context scopes, with a few
// symbols of every kind the semantic analysis distinguishes:
//
// global: typed values b bool, bq bool?, i integer, iq integer?, n number,
//   nq number?, s string, sq string?, sp span, spq span?, d date, dq date?,
//   u uuid, c currency, cq currency?, p percent, pq percent?, a and aq
//   __activity_type(?), al and alq [__activity_type](?), r __resource_type,
//   pr __project_type, ca __cost_account_type; Today (computed, date);
//   functions f(a: integer, b: string) -> number, ymd(year, month, day:
//   integer) -> date, now() -> date; overload sets pick (integer, string)
//   -> string / (string, integer) -> integer, and max over integer,
//   number, date and date?.
// object types: __activity_type (Id string, [Early Start] date, [Actual
//   Start] date?, [Original Duration] span, [Total Float] span?, [Physical
//   Percent Complete] percent, [Budgeted Cost] currency, [Deep Predecessors]
//   [__activity_type], max integer), __storepoint_type ([Storepoint Name]
//   string, [Data Date] date, method set Activity(activity_uuid: uuid |
//   activity_id: string) -> __activity_type, method Resource(resource_name:
//   string) -> __resource_type), __project_type ([Project Name]),
//   __layout_type ([Layout Name]), __resource_type ([Resource Name]).
// activity context: This Activity, Baseline, This Project, This Layout,
//   This Storepoint, Baseline Storepoint, Previous Storepoint.
// layout context: the same without This Activity and Baseline.
const Scope& test_global_scope();
const Scope& test_object_types();
const Scope& test_activity_context();
const Scope& test_layout_context();

} // namespace tvx::testing
