// The driver-line fuzz target finds the operations of "call" through its
// dictionary: every operation and target of the table must be in it, or a new
// one is only reached by chance.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "LayerWorld.h"
#include "app/LayerOperations.h"

namespace {

// The words of the dictionary's entries, each written as "\"word\"".
std::set<std::string> DictionaryWords() {
  std::set<std::string> words;
  std::ifstream dict(TANDORY_FUZZ_DICT);
  const std::string open = "\"\\\"", close = "\\\"\"";
  for (std::string line; std::getline(dict, line);) {
    if (line.size() > open.size() + close.size() && line.starts_with(open) && line.ends_with(close))
      words.insert(line.substr(open.size(), line.size() - open.size() - close.size()));
  }
  return words;
}

TEST(FuzzDictionaryTest, HoldsEveryOperationAndTargetOfTheTable) {
  LayerWorld w;
  ASSERT_TRUE(w.ok());
  const app::LayerOperations operations(w.world());
  const std::set<std::string> words = DictionaryWords();
  ASSERT_FALSE(words.empty()) << "no dictionary at " << TANDORY_FUZZ_DICT;
  for (const auto& entry : operations.table().entries()) {
    EXPECT_TRUE(words.contains(entry.name)) << entry.name << " is missing from " << TANDORY_FUZZ_DICT;
    EXPECT_TRUE(words.contains(entry.target)) << entry.target << " is missing from " << TANDORY_FUZZ_DICT;
  }
}

}  // namespace
