#pragma once

#include <boost/container/flat_map.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>

namespace tvx {

// The activity-code fields of an SDEF activity record.
enum class SdefCodeField : std::int32_t {
  WorkersPerDay = 0,
  ResponsibilityCode = 1,
  WorkAreaCode = 2,
  ModClaimCode = 3,
  BidItemCode = 4,
  PhaseOfWorkCode = 5,
  CategoryOfWorkCode = 6,
  FeatureOfWork = 7,
};

// The SDEF export options a project keeps (the export receives a copy).
struct SdefExportSettings {
  std::string project_identifier;
  std::string project_name;
  std::string contractor_name;
  std::string contract_number;
  bool yearless_holidays = true;
  bool alphanumeric_calendar_codes = true;
  bool alphanumeric_activity_ids = true;
  bool negative_lag = true;
  bool extended_constraint_types = true;
  // The activity code that fills each SDEF code field: at most one entry a
  // field, sorted by the field's number.
  boost::container::flat_map<SdefCodeField, boost::uuids::uuid> code_mapping;

  friend bool operator==(const SdefExportSettings&, const SdefExportSettings&) = default;
};

} // namespace tvx
