// The driver examples of the README work as written: the example session
// as one session, and every example of the command table in a fresh game after
// one frame (and after the command its row says it follows).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

std::string DrivingSection() {
  std::ifstream file(TANDORY_README);
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const size_t start = readme.find("## Driving the game");
  if (start == std::string::npos) return {};
  const size_t end = readme.find("\n## ", start + 1);
  return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

class ReadmeExamplesTest : public DriverGameTest {
 protected:
  // Every example runs on a fresh install.
  DriverProcess Start() const {
    std::filesystem::remove_all(dataDir_);
    return DriverGameTest::Start();
  }
};

TEST_F(ReadmeExamplesTest, EveryDriverExampleAnswersOk) {
  const std::string section = DrivingSection();
  ASSERT_FALSE(section.empty()) << TANDORY_README;

  std::smatch block;
  ASSERT_TRUE(std::regex_search(section, block, std::regex("```\\n([^`]*)```")));
  std::istringstream session(block[1].str());
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  int examples = 0;
  for (std::string line; std::getline(session, line);) {
    if (line.empty()) continue;
    EXPECT_EQ(game.Send(line)["ok"], true) << line;
    ++examples;
  }
  game.Wait();

  const std::regex example("`(\\{\"cmd\"[^`]*\\})`");
  const std::regex after("after `(\\{\"cmd\"[^`]*\\})`");
  std::istringstream table(section);
  for (std::string row; std::getline(table, row);) {
    if (row.rfind("| ", 0) != 0) continue;
    const std::vector<std::string> first = Matches(row, after);
    for (const std::string& command : Matches(row, example)) {
      if (std::find(first.begin(), first.end(), command) != first.end()) continue;
      DriverProcess fresh = Start();
      ASSERT_TRUE(fresh.started());
      // As the README says: the menu loaded and the start-up out-wheel pop closed.
      fresh.Send(R"({"cmd":"frames","n":1})");
      fresh.Send(R"({"cmd":"call","op":"ClosePopPanelAsync","args":["OutWheelPanel"]})");
      fresh.Send(R"({"cmd":"wait","seconds":1})");
      for (const std::string& before : first) EXPECT_EQ(fresh.Send(before)["ok"], true) << before;
      json reply = fresh.Send(command);
      EXPECT_EQ(reply["ok"], true) << command << " -> " << reply.dump();
      ++examples;
    }
  }
  EXPECT_GT(examples, 30);
}

}  // namespace
