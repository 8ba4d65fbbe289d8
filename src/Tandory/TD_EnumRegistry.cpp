/*
 * Keeps one process-wide table of enumeration rows, sorted by type name, and answers lookups by
 * text from it. RegisterEnum fills the table during static initialisation. A lookup finds the row
 * by type name and then calls that row's function pointers, so this code needs no enumeration type
 * itself.
 */
#include "Tandory/TD_EnumRegistry.h"

#include <algorithm>

#include "Tandory/TD_EnumNames.h"

namespace Tandory {
namespace {

// Filled before main by the TD_ENUM declarations of every enumeration linked in,
// kept in type-name order so that listings do not depend on the link order.
std::vector<EnumRow>& Rows() {
  // Built on first use, so a registration run by another source file's initialiser finds a
  // constructed vector whatever the initialisation order.
  static std::vector<EnumRow> rows;
  return rows;
}

const EnumRow* FindRow(std::string_view enumName) {
  for (const EnumRow& row : Rows()) {
    // Points into the vector, so a later insertion may invalidate it; callers use it at once.
    if (row.typeName == enumName) return &row;
  }
  return nullptr;
}

}  // namespace

bool RegisterEnum(const EnumRow& row) {
  std::vector<EnumRow>& rows = Rows();
  auto at = std::lower_bound(rows.begin(), rows.end(), row.typeName,
                             [](const EnumRow& r, std::string_view name) { return r.typeName < name; });
  // Inserting at the lower bound keeps the order. For a repeated type name the first row stays,
  // and the result is still true.
  if (at == rows.end() || at->typeName != row.typeName) rows.insert(at, row);
  return true;
}

std::vector<std::string_view> EnumTypeNames() {
  std::vector<std::string_view> out;
  for (const EnumRow& row : Rows()) out.push_back(row.typeName);
  return out;
}

bool IsEnumType(std::string_view enumName) { return FindRow(enumName) != nullptr; }

std::optional<int32_t> ParseEnumValue(std::string_view enumName, std::string_view valueName) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return std::nullopt;
  return row->parse(valueName);
}

std::optional<std::string_view> EnumValueName(std::string_view enumName, int32_t value) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return std::nullopt;
  return row->name(value);
}

std::optional<std::string> EnumValueText(std::string_view enumName, int32_t value) {
  std::optional<std::string_view> name = EnumValueName(enumName, value);
  if (!name) return std::nullopt;
  // With TD_GamePanelType, 1 gives "DicePanel" and 9 gives "9"; an unknown type has already
  // returned nullopt.
  if (name->empty()) return std::to_string(value);
  return std::string(*name);
}

std::vector<std::string_view> EnumValueNames(std::string_view enumName) {
  const EnumRow* row = FindRow(enumName);
  if (!row) return {};
  return row->names();
}

}  // namespace Tandory
