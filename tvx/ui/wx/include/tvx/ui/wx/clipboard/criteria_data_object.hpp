#pragma once

// One criteria node with its subtree as drag-and-drop data, in the
// system's own format (the criteria payload of tvx_convert).

#include "tvx/convert/clipboard/criteria_payload.hpp"

#include <wx/dataobj.h>

#include <cstdint>
#include <string>

namespace tvx {
class Criteria;
}

namespace tvx::ui::wx {

// The format, registered under an ASCII reverse-domain name.
const wxDataFormat& criteria_data_format();

class CriteriaDataObject : public wxDataObjectSimple {
public:
  // Empty, to receive data.
  CriteriaDataObject();
  // The node with the sender's identity of it.
  CriteriaDataObject(const Criteria& criteria, std::uint64_t identity);

  void setCriteria(const Criteria& criteria, std::uint64_t identity);
  CriteriaPayload criteria() const { return read_criteria_payload(payload_); }
  const std::string& payload() const { return payload_; }

  size_t GetDataSize() const override { return payload_.size(); }
  bool GetDataHere(void* buffer) const override;
  bool SetData(size_t length, const void* buffer) override;

private:
  std::string payload_;
};

} // namespace tvx::ui::wx
