#pragma once

#include "tvx/convert/excel/excel_import.hpp"

namespace tvx {

inline void add_import_message(std::vector<ImportMessage>& messages, ImportMessageKind kind, std::string text,
                               std::int32_t row, std::int32_t column) {
  ImportMessage& message = messages.emplace_back();
  message.kind = kind;
  message.text = std::move(text);
  message.row = row;
  message.column = column;
}

} // namespace tvx
