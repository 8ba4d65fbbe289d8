/*
 * Turns JSON text or a file into a value, or into a failure kind with a one-line message. Parse
 * checks the size, then lets the library's event parser drive a DomBuilder, whose handlers grow
 * the tree and return false to stop early. The reason for a stop stays in the builder's fields,
 * which Parse reads afterwards to choose the failure. ReadFile does a bounded read and passes the
 * text to the same Parse, so both entries keep the same limits.
 */
#include "engine/json/JsonParser.h"

#include <vector>

#include "engine/platform/BoundedFile.h"

namespace engine {

namespace {

using nlohmann::json;
using Failure = JsonParseResult::Failure;

// `value` stays empty, which is what makes the result test as false. A failure with no position
// leaves `byte` at 0.
JsonParseResult Failed(Failure failure, std::string error, size_t byte = 0) {
  JsonParseResult result;
  result.failure = failure;
  result.error = std::move(error);
  result.byte = byte;
  return result;
}

// Only exact multiples are shortened: 16777216 gives "16 MiB", while 1500000 gives "1500000
// bytes".
std::string SizeText(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// "line L, column C" of a byte offset, both counted from 1.
std::string Where(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart + 1);
}

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string WithoutPrefix(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    // Text with an opening bracket but no "] " is returned whole.
    if (size_t end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// Builds the value from the parser's events, refusing to open a container
// beyond the depth limit. Containers on the stack are never moved while they
// are open: a child is added only after its older siblings are complete.
class DomBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit DomBuilder(size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& key) override {
    // The check runs before the value is parsed, and returning false stops the parser. The open
    // object already holds its earlier keys, including those whose values were containers, because
    // Place stores a container as soon as it opens.
    if (!stack_.empty() && stack_.back()->is_object() && stack_.back()->contains(key)) {
      duplicateKey_ = std::move(key);
      return false;
    }
    // Held until the next value event, when Place uses it. A nested object may then overwrite it
    // freely, since its parent's slot has been taken by that time.
    key_ = std::move(key);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  // Keeps the details for Parse to turn into a message; returning false makes sax_parse return
  // false too.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) override {
    errorByte_ = position;
    errorToken_ = token;
    errorId_ = e.id;
    errorText_ = WithoutPrefix(e.what());
    return false;
  }

  json& root() { return root_; }
  bool tooDeep() const { return tooDeep_; }
  const std::optional<std::string>& duplicateKey() const { return duplicateKey_; }
  size_t errorByte() const { return errorByte_; }
  const std::string& errorToken() const { return errorToken_; }
  int errorId() const { return errorId_; }
  const std::string& errorText() const { return errorText_; }

 private:
  // Stores the value as the root, an array element or an object member, and returns the address of
  // the stored value. Open needs that address, not the argument's, so that later children land
  // inside the tree.
  json* Place(json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[key_];  // a key of its own: key() refuses one seen before
    slot = std::move(value);
    return &slot;
  }
  bool Add(json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    // The stack holds the containers now open, so with a limit of 2 "[[" is accepted and a third
    // "[" is refused before it is stored. Scalars do not count: a limit of 0 still accepts a bare
    // number.
    if (stack_.size() >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    // The parser reports an end only for a container it has opened, so the stack has an entry to
    // pop.
    stack_.pop_back();
    return true;
  }

  size_t maxDepth_;
  json root_;
  std::vector<json*> stack_;
  string_t key_;
  bool tooDeep_ = false;
  std::optional<std::string> duplicateKey_;
  size_t errorByte_ = 0;
  std::string errorToken_;
  int errorId_ = 0;
  std::string errorText_;
};

// The library's code for a number that overflows a double.
constexpr int kNumberOverflow = 406;

}  // namespace

JsonParseResult JsonParser::Parse(std::string_view text, const JsonLimits& limits) {
  // Text of exactly maxBytes is accepted.
  if (text.size() > limits.maxBytes)
    return Failed(Failure::TooLarge, "the text is larger than the limit of " + SizeText(limits.maxBytes));
  DomBuilder builder(limits.maxDepth);
  bool parsed = false;
  try {
    // The last two arguments refuse anything but white space after the value, and treat comments
    // as errors.
    parsed = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
  } catch (const json::exception& e) {  // the parser reports through the builder; this is a safety net
    return Failed(Failure::Malformed, WithoutPrefix(e.what()));
  }
  // The builder's own refusals are tested before `parsed`: they also make it false but record no
  // parser error, so the branch below would report an empty message at byte 0.
  if (builder.tooDeep())
    return Failed(Failure::TooDeep, "nested deeper than the limit of " + std::to_string(limits.maxDepth) + " levels");
  if (const auto& key = builder.duplicateKey()) {
    // Dumping the key as JSON quotes it and escapes line breaks, which keeps the message on one
    // line. The replace handler stops dump from throwing on bytes that are not valid UTF-8.
    std::string shown = json(*key).dump(-1, ' ', false, json::error_handler_t::replace);
    // Cuts to 37 bytes plus three dots, 40 in all; the closing quote is lost with the rest.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return Failed(Failure::DuplicateKey, "the key " + shown + " appears twice in one object");
  }
  if (!parsed) {
    const size_t byte = builder.errorByte();
    if (builder.errorId() == kNumberOverflow) {
      // The parser stands just past the number; the message points at its first digit.
      const std::string& token = builder.errorToken();
      const size_t start = byte >= token.size() ? byte - token.size() : 0;
      return Failed(Failure::NumberOutOfRange, "number " + token + " at " + Where(text, start) + " is out of range",
                    start);
    }
    return Failed(Failure::Malformed, builder.errorText(), byte);
  }
  JsonParseResult result;
  result.value = std::move(builder.root());
  return result;
}

JsonParseResult JsonParser::ReadFile(const std::filesystem::path& file, const JsonLimits& limits) {
  BoundedFile reader(file, limits.maxBytes);
  std::optional<std::string> text = reader.ReadAll();
  // An empty file arrives here as empty text and is refused by Parse as malformed, not as
  // unreadable.
  if (text) return Parse(*text, limits);
  switch (reader.problem()) {
    case BoundedFile::Problem::NotRegularFile:
      return Failed(Failure::NotRegularFile, "cannot read the file: it is not a regular file");
    case BoundedFile::Problem::TooLarge:
      return Failed(Failure::TooLarge, "the file is larger than the limit of " + SizeText(limits.maxBytes));
    default:
      return Failed(Failure::Unreadable, "cannot read the file");
  }
}

}  // namespace engine
