/*
 * Turns styled spans into positioned runs in three passes: Tokenize cuts the spans into words,
 * spaces and breaks, Lay measures these and gathers them into lines, then it walks the lines from
 * the top down and emits runs, joining neighbours of one style. Tokens and pieces only point into
 * the spans' text, so the spans must stay unchanged during the call, while the returned runs own
 * copies.
 */
#include "engine/backend/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// A word, a stretch of spaces or a line break, in the style of its span.
struct Token {
  enum class Kind { Word, Space, Break } kind;
  std::string_view text;
  const RichSpan* span;
};

// A token never crosses from one span into the next. In a single span "a  b\n" gives the word "a",
// one token for both spaces, the word "b" and a break.
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans) {
  std::vector<Token> tokens;
  for (const RichSpan& span : spans) {
    std::string_view t = span.text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        tokens.push_back({Token::Kind::Break, t.substr(i, 1), &span});
        ++i;
        continue;
      }
      bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      tokens.push_back({space ? Token::Kind::Space : Token::Kind::Word, t.substr(i, j - i), &span});
      i = j;
    }
  }
  return tokens;
}

struct Piece {
  std::string_view text;
  const RichSpan* span;
  float width;
  float height;
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;
  float height = 0;
};

bool SameStyle(const RichSpan* a, const RichSpan* b) {
  return a == b || (a->size == b->size && a->color == b->color && a->bold == b->bold);
}

}  // namespace

std::vector<TextLayout::Run> TextLayout::Lay(const std::vector<RichSpan>& spans, const Rect& box,
                                             Text::Alignment alignment, const Measure& measure) {
  std::vector<Line> lines(1);
  std::vector<Piece> pendingSpaces;  // spaces kept only when a word follows on the same line
  float pendingWidth = 0;
  const RichSpan* lastSpan = spans.empty() ? nullptr : &spans.front();

  // Measuring an empty text yields just the line height of the style.
  auto lineHeightOf = [&](const RichSpan* span) { return span ? measure("", span->size, span->bold).y : 0.0f; };

  for (const Token& token : Tokenize(spans)) {
    lastSpan = token.span;
    Line& line = lines.back();
    if (token.kind == Token::Kind::Break) {
      // Counting the break's own style gives an empty line the height of its font instead of 0.
      line.height = std::max(line.height, lineHeightOf(token.span));
      lines.emplace_back();
      pendingSpaces.clear(), pendingWidth = 0;
      continue;
    }
    Vector2 size = measure(token.text, token.span->size, token.span->bold);
    Piece piece{token.text, token.span, size.x, size.y};
    if (token.kind == Token::Kind::Space) {
      pendingSpaces.push_back(piece);
      pendingWidth += size.x;
      continue;
    }
    // With a box 100 wide, a line at 60, 10 of pending spaces and a word of 40, 110 > 100 wraps:
    // the spaces are dropped and the word starts the next line at width 40. A width of 0 or less
    // turns wrapping off.
    bool wraps = box.width > 0 && !line.pieces.empty() && line.width + pendingWidth + size.x > box.width;
    if (wraps) {
      lines.emplace_back();
    } else {
      for (const Piece& s : pendingSpaces) lines.back().pieces.push_back(s), lines.back().width += s.width;
    }
    pendingSpaces.clear(), pendingWidth = 0;
    Line& target = lines.back();
    target.pieces.push_back(piece);
    target.width += piece.width;
    target.height = std::max(target.height, piece.height);
  }
  // Leading spaces of a text with no word after them still take room on their line.
  for (const Piece& s : pendingSpaces)
    if (lines.back().pieces.empty()) lines.back().pieces.push_back(s), lines.back().width += s.width;
  for (Line& line : lines)
    if (line.height <= 0) line.height = lineHeightOf(lastSpan);

  float total = 0;
  for (const Line& line : lines) total += line.height;
  // Y points up, so the block starts at its top edge and steps down. A box from 0 to 100 with 60
  // of text runs from 80 to 20.
  float top = box.y + box.height / 2 + total / 2;

  std::vector<Run> runs;
  for (const Line& line : lines) {
    float x = box.x;
    if (alignment == Text::Alignment::Center) x = box.x + (box.width - line.width) / 2;
    if (alignment == Text::Alignment::Right) x = box.x + box.width - line.width;
    float bottom = top - line.height;
    for (size_t i = 0; i < line.pieces.size(); ++i) {
      const Piece& p = line.pieces[i];
      // The i > 0 test keeps a run from growing across a line end, where the next piece needs its
      // own position.
      if (!runs.empty() && i > 0 && SameStyle(line.pieces[i - 1].span, p.span)) {
        runs.back().text.append(p.text);
        runs.back().width += p.width;
        runs.back().height = std::max(runs.back().height, p.height);
      } else {
        runs.push_back({std::string(p.text),
                        p.span->size,
                        p.span->bold,
                        p.span->color,
                        {x, bottom + p.height},
                        p.width,
                        p.height});
      }
      x += p.width;
    }
    top = bottom;
  }
  // Runs of spaces alone draw nothing.
  runs.erase(std::remove_if(runs.begin(), runs.end(),
                            [](const Run& r) { return r.text.find_first_not_of(' ') == std::string::npos; }),
             runs.end());
  return runs;
}

}  // namespace engine
