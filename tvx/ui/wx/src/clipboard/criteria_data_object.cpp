/*
 * Carries filter criteria through the clipboard or drag and drop as a byte payload under one
 * private data format. The bytes go in and out here without being parsed.
 */
#include "tvx/ui/wx/clipboard/criteria_data_object.hpp"

#include <cstring>

namespace tvx::ui::wx {

const wxDataFormat& criteria_data_format() {
  // Built on the first call and shared afterwards, so both constructors announce the same format.
  static const wxDataFormat format("org.tarvena.filter.criteria");
  return format;
}

CriteriaDataObject::CriteriaDataObject() : wxDataObjectSimple(criteria_data_format()) {}

CriteriaDataObject::CriteriaDataObject(const Criteria& criteria, std::uint64_t identity)
    : wxDataObjectSimple(criteria_data_format()), payload_(make_criteria_payload(criteria, identity)) {}

void CriteriaDataObject::setCriteria(const Criteria& criteria, std::uint64_t identity) {
  payload_ = make_criteria_payload(criteria, identity);
}

bool CriteriaDataObject::GetDataHere(void* buffer) const {
  // The caller's buffer must hold at least payload_.size() bytes.
  std::memcpy(buffer, payload_.data(), payload_.size());
  return true;
}

bool CriteriaDataObject::SetData(size_t length, const void* buffer) {
  payload_.assign(static_cast<const char*>(buffer), length);
  return true;
}

} // namespace tvx::ui::wx
