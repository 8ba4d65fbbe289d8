#pragma once

#include <string>
#include <vector>

namespace sim {

// The frame the simulator's pages share (report.html, compare.html,
// sweep.html): one document with its style inline, and tables of text cells.
class HtmlPage {
 public:
  struct Row {
    std::vector<std::string> cells;  // text, escaped when written
    std::string style;               // a class of the row ("" none)
  };

  // A whole document around `body` (HTML).
  static std::string Document(const std::string& title, const std::string& body);
  // The first column is left-aligned, the rest right-aligned.
  static std::string Table(const std::vector<std::string>& heads, const std::vector<Row>& rows);
};

}  // namespace sim
