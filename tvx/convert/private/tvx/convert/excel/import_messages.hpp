#pragma once

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/source_location.hpp"

namespace tvx {

// Adds a message to an import's list, as the thread's repeat limit keeps
// messages of the place `site` (the first hundred of each; all without a
// limit).
inline void add_import_message(std::vector<ImportMessage>& messages, ImportMessageKind kind, std::string text,
                               std::int32_t row, std::int32_t column,
                               const SourceLocation& site = SourceLocation::current()) {
  if (LogRepeatLimit* limit = LogRepeatLimit::active(); limit != nullptr && !limit->keep(site, text)) {
    return;
  }
  ImportMessage& message = messages.emplace_back();
  message.kind = kind;
  message.text = std::move(text);
  message.row = row;
  message.column = column;
}

// Ends an import's list with one warning for each place whose messages were
// not all kept.
inline void add_messages_not_kept(std::vector<ImportMessage>& messages, const LogRepeatLimit& limit) {
  for (std::string& line : limit.notKept()) {
    ImportMessage& message = messages.emplace_back();
    message.kind = ImportMessageKind::Warning;
    message.text = std::move(line);
  }
}

} // namespace tvx
