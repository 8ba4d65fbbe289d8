/*
 * Builds the simulator's report pages as HTML strings: Document makes the frame and the style,
 * Table the rows inside it. The title, heads, cells and row classes are escaped here, but the body
 * goes in as it is. Callers can therefore pass on what Table returns, and must escape plain text
 * of their own before adding it.
 */
#include "sim/HtmlPage.h"

#include "engine/platform/Markup.h"

namespace sim {

using engine::Markup;

std::string HtmlPage::Document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + Markup::Escape(title) +
         "</title>\n"
         "<style>body{font:14px sans-serif;margin:24px;color:#1a202c}table{border-collapse:collapse;margin:8px 0 24px}"
         "td,th{border:1px solid #cbd5e0;padding:3px 8px;text-align:right}th{background:#edf2f7}"
         "td:first-child{text-align:left}svg{display:block;margin:8px 0 24px;max-width:100%}"
         ".t{font:bold 14px sans-serif}.a{font:11px sans-serif;fill:#4a5568}.g{stroke:#e2e8f0}"
         ".partial{color:#c53030;font-weight:bold}tr.significant td{background:#fefcbf}"
         "tr.sub td:first-child{padding-left:20px}</style>"
         "</head><body>\n" +
         body + "</body></html>\n";
}

std::string HtmlPage::Table(const std::vector<std::string>& heads, const std::vector<Row>& rows) {
  std::string html = "<table><tr>";
  for (const std::string& h : heads) html += "<th>" + Markup::Escape(h) + "</th>";
  html += "</tr>\n";
  for (const Row& row : rows) {
    html += row.style.empty() ? "<tr>" : "<tr class=\"" + Markup::Escape(row.style) + "\">";
    // Cells are not matched against the heads, so a shorter row simply ends early.
    for (const std::string& cell : row.cells) html += "<td>" + Markup::Escape(cell) + "</td>";
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace sim
