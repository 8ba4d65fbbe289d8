/*
 * Plays whole driver sessions against the built binary and checks what the driver promises: save
 * values read in their documented form, acknowledged writes outlive a crash, refused lines leave
 * the session usable, and help agrees with what the commands take. The fixture's tests start a
 * session, send JSON lines and compare the replies; those about crashes start a second session on
 * the same data folder to see what was kept. The CommandLineTest cases need no session and look at
 * the exit code and output of single launches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

class DriverEndToEndTest : public DriverGameTest {};

TEST_F(DriverEndToEndTest, AFreshInstallReadsItsDefaultsThroughTheSaveStore) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // The starting values of a new data folder; other tests here count on them, such as 15 wheel
  // tickets and 20 scratch tickets before an addition.
  const std::pair<const char*, json> defaults[] = {
      {"Gold", 0},
      {"RedDiamond", 0},
      {"MusicOn", true},
      {"SoundOn", true},
      {"DiceLife", 20},
      {"DiceCurrentStep", 0},
      {"ScratchTickets", 20},
      {"WheelTickets", 15},
      {"TodayExtraRewardTimes", 50},
      {"ScratchCardRewardNum", 200},
      {"ScratchCardRewardType", -1},
      {"WheelLockTimeIndex", -1},
      {"FirstCome", true},
      {"DiceRewardEveryBrick", nullptr},
  };
  for (auto& [property, expected] : defaults) {
    json reply = game.Send(json{{"cmd", "save"}, {"property", property}});
    EXPECT_EQ(reply["ok"], true) << property << ": " << reply.dump();
    EXPECT_EQ(reply["value"], expected) << property;
  }
  // The UI manager records no game panel at start-up.
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Current_GamePanel"})")["value"], -1);
  json token = game.Send(R"({"cmd":"save","property":"Token","token":"Dollar","total":true})");
  EXPECT_EQ(token["value"], 0);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

// The listing and the property reads come from one table: every listed property
// reads through `save`, and its value has the form the listing names.
TEST_F(DriverEndToEndTest, EveryListedPropertyReadsThroughSaveInItsListedForm) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  json listing = game.Send(R"({"cmd":"properties"})");
  ASSERT_EQ(listing["ok"], true) << listing.dump();
  ASSERT_TRUE(listing["properties"].is_array());
  // A fixed count, so adding or removing a property must be followed here.
  EXPECT_EQ(listing["properties"].size(), 47u);
  for (const json& property : listing["properties"]) {
    const std::string name = property["name"].get<std::string>();
    const std::string type = property["type"].get<std::string>();
    json read = {{"cmd", "save"}, {"property", name}};
    // A token property needs to be told which token to read, so the two extra fields are merged
    // into the request.
    if (type == "token") read.update({{"token", "Lucky777"}, {"total", true}});
    json reply = game.Send(read);
    ASSERT_EQ(reply["ok"], true) << name << ": " << reply.dump();
    const json& value = reply["value"];
    if (type == "int" || type == "token") {
      EXPECT_TRUE(value.is_number_integer()) << name << " = " << value.dump();
    } else if (type == "bool") {
      EXPECT_TRUE(value.is_boolean()) << name << " = " << value.dump();
    } else if (type == "string") {
      EXPECT_TRUE(value.is_string()) << name << " = " << value.dump();
    } else if (type == "date") {
      // Written back as read: the form `save` replies in is the form it takes.
      ASSERT_TRUE(value.is_string()) << name << " = " << value.dump();
      EXPECT_EQ(game.Send(json{{"cmd", "save"}, {"property", name}, {"set", value}})["ok"], true) << name;
    } else if (type == "int[26]?" || type == "int[9]?") {
      EXPECT_TRUE(value.is_null()) << name << " = " << value.dump() << " on a fresh install";
    } else {
      // A type without a branch above fails, so a new type cannot enter the listing without a
      // check of its form.
      ADD_FAILURE() << name << " has an undocumented type " << type;
    }
  }
  json unknown = game.Send(R"({"cmd":"save","property":"DiceLif"})");
  EXPECT_EQ(unknown["ok"], false);
  EXPECT_NE(unknown["error"].get<std::string>().find("did you mean 'DiceLife'?"), std::string::npos) << unknown.dump();
}

TEST_F(DriverEndToEndTest, AFlushedWriteSurvivesACrashAndRelaunch) {
  {
    DriverProcess game = Start();
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold","set":250})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"store_set","key":"host.note","string":"kept"})")["ok"], true);
    // A crash is no orderly quit: the exit code is not 0, and what the relaunch reads must have
    // been stored before it.
    game.Send(R"({"cmd":"crash"})");
    EXPECT_NE(game.Wait(), 0);
  }
  DriverProcess game = Start();
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 250);
  json note = game.Send(R"({"cmd":"store_get","key":"host.note"})");
  EXPECT_EQ(note["type"], "string");
  EXPECT_EQ(note["value"], "kept");
  game.CloseInput();  // end of input quits cleanly
  EXPECT_EQ(game.Wait(), 0);
}

// Some writes of the save store leave their flush to a later write; the driver's
// ok still means the write is kept, whatever comes after it.
TEST_F(DriverEndToEndTest, EveryAcknowledgedWriteSurvivesACrash) {
  // The additions count from the fresh-install values: 15 + 5 = 20 wheel tickets and 20 + 4 = 24
  // scratch tickets. The two set cases read back the number they wrote.
  const struct {
    const char* write;
    const char* property;
    int expect;
  } cases[] = {
      {R"({"cmd":"call","op":"Add_Save_WheelTickets","args":[5]})", "WheelTickets", 20},
      {R"({"cmd":"save","property":"WheelTickets","set":3})", "WheelTickets", 3},
      {R"({"cmd":"call","op":"Add_Save_ScratchTicket","args":[4]})", "ScratchTickets", 24},
      {R"({"cmd":"save","property":"ScratchRewardCashAsTimeIndex","set":7})", "ScratchRewardCashAsTimeIndex", 7},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dataDir_);
    {
      DriverProcess game = Start();
      ASSERT_TRUE(game.started());
      const json reply = game.Send(c.write);
      EXPECT_EQ(reply["ok"], true) << c.write << ": " << reply.dump();
      EXPECT_FALSE(reply.contains("persisted")) << c.write << ": " << reply.dump();
      game.Send(R"({"cmd":"crash"})");
      EXPECT_NE(game.Wait(), 0);
    }
    DriverProcess game = Start();
    EXPECT_EQ(game.Send(json{{"cmd", "save"}, {"property", c.property}})["value"], c.expect) << c.write;
  }
}

// A screenshot that could not be written whole is answered ok:false with the
// reason, and leaves no short file behind; one that could is answered ok.
TEST_F(DriverEndToEndTest, AScreenshotThatCannotBeWrittenIsRefusedWithItsReason) {
  // The last option caps a file at 256 << 10 = 262144 bytes. A write past that fails with the
  // system's text "File too large", which the reply below must pass on.
  DriverProcess::Options options{{"play", "--headless", "--driver", "--data-dir", dataDir_.string(), "--clock",
                                  "2026-03-01T10:00:00", "--switch-port", "9"},
                                 "/dev/null",
                                 std::nullopt,
                                 rlim_t{256} << 10};  // a disk with room for the settings, not for a picture
  DriverProcess game(options);
  ASSERT_TRUE(game.started());
  ASSERT_EQ(game.Send(R"({"cmd":"frames","n":2})")["ok"], true);
  const std::filesystem::path file = dataDir_ / "shot.png";
  const json full = game.Send(json{{"cmd", "screenshot"}, {"file", file.string()}});
  EXPECT_EQ(full, (json{{"ok", false}, {"error", "screenshot: cannot write " + file.string() + ": File too large"}}));
  EXPECT_FALSE(std::filesystem::exists(file)) << "no short picture is left";
  // A plain open for writing on a pipe without a reader blocks, so a reply here also shows that
  // the driver does not hang on it.
  const std::filesystem::path pipe = dataDir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const json unread = game.Send(json{{"cmd", "screenshot"}, {"file", pipe.string()}});
  EXPECT_EQ(unread["ok"], false) << "a pipe nobody reads: " << unread.dump();
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  game.Wait();

  DriverProcess roomy = Start();
  ASSERT_EQ(roomy.Send(R"({"cmd":"frames","n":2})")["ok"], true);
  EXPECT_EQ(roomy.Send(json{{"cmd", "screenshot"}, {"file", file.string()}})["ok"], true);
  // The full picture must be larger than the 262144-byte limit, or the first session would not
  // have run into it.
  EXPECT_GT(std::filesystem::file_size(file), 256u << 10);
}

TEST_F(DriverEndToEndTest, BadLinesAreRefusedAndTheDriverGoesOn) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // The lines go wrong at different depths: no JSON, JSON that is no object, no command, an
  // unknown command, then known commands with a wrong type or an unknown name.
  const char* bad[] = {
      "not json",
      "[1,2,3]",
      R"({"nocmd":1})",
      R"({"cmd":"no_such_command"})",
      R"({"cmd":"frames","n":"ten"})",
      R"({"cmd":"get","name":"no_such_widget"})",
      R"({"cmd":"save","property":"NoSuchProperty"})",
      R"({"cmd":"save","property":"Gold","set":"lots"})",
      R"({"cmd":"call","op":"NoSuchOperation"})",
      R"({"cmd":"call","op":"Show_PopTipsPanel","args":[1]})",
      R"({"cmd":"set","field":"isGuid","value":3})",
  };
  for (const char* line : bad) {
    json reply = game.Send(line);
    ASSERT_TRUE(reply.is_object()) << line;
    EXPECT_EQ(reply["ok"], false) << line;
    EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << line;
  }
  // Gold is still 0, so the refused set to a word wrote nothing; the frames show that the game
  // still runs.
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 0);
  EXPECT_EQ(game.Send(R"({"cmd":"frames","n":3})")["ok"], true);
}

TEST_F(DriverEndToEndTest, HostileLinesAreRefusedAndTheDriverGoesOn) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // 70000 open brackets, used below once with their closing brackets, as well-formed JSON, and
  // once alone, as a line that breaks off. A reader that goes one call deeper per bracket would
  // risk its stack on either.
  const std::string deep(70'000, '[');
  // 1e400 and 1e309 are beyond the largest double, about 1.8e308. The last line carries 1 << 20 =
  // 1048576 letters of padding, so it is over a mebibyte long.
  const std::string bad[] = {
      R"({"cmd":"wait","seconds":1e400})",
      R"({"cmd":"frames","id":1e309})",
      R"({"cmd":"call","op":"Add_Save_Gold","args":[1e400]})",
      "{\"cmd\":\"frames\",\"n\":" + deep + std::string(deep.size(), ']') + "}",
      deep,
      "{\"cmd\":\"frames\",\"pad\":\"" + std::string(1 << 20, 'x') + "\"}",
  };
  for (const std::string& line : bad) {
    json reply = game.Send(line);
    ASSERT_TRUE(reply.is_object()) << line.substr(0, 60);
    EXPECT_EQ(reply["ok"], false) << line.substr(0, 60);
    EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << line.substr(0, 60);
    // Asked after each bad line and not just at the end, so a session that breaks is tied to the
    // line that broke it.
    EXPECT_EQ(game.Send(R"({"cmd":"frames","n":1})")["ok"], true) << "after " << line.substr(0, 60);
  }
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 0);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(DriverEndToEndTest, TheTipsToastShowsThroughACallAndHidesAfterItsTime) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // The out-wheel pop that opens at start-up is closed first, so the stack is empty before the toast.
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":"TD_PopPanel_OutWheel","seconds":1})")["ok"], true);
  // The panel goes by two names: until compares TD_PopPanel_OutWheel, while the closing operation
  // takes OutWheelPanel.
  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"ClosePopPanelAsync","args":["OutWheelPanel"]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":null,"seconds":2})")["ok"], true);
  // The 1 is the toast's time in seconds: its text must be active within 0.1 seconds, and the wait
  // of 1.1 seconds goes just past its end.
  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"Show_PopTipsPanel","args":["Hello",1]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"until","name":"text_content","property":"active","equals":true,"seconds":0.1})")["ok"],
            true);
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":1.1})")["ok"], true);
  json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["canChangeGame"], true);
  EXPECT_EQ(state["popStack"], json::array());
}

// On a phone smaller than the design the driver still speaks the design's
// canvas units, while a screenshot has the phone's pixels.
TEST_F(DriverEndToEndTest, OnASmallPhoneWidgetsAreInCanvasUnitsAndShotsInPixels) {
  DriverProcess game = Start({"--screen", "720x1280"});
  ASSERT_TRUE(game.started());
  json button = game.Send(R"({"cmd":"get","name":"btn_FreeCoins"})");
  ASSERT_EQ(button["ok"], true) << button.dump();
  const json rect = button["screenRect"];
  // Element 0 is the left edge and element 2 the width, so their sum is the right edge. An edge
  // beyond 720 cannot be in the phone's pixels, and one up to 1080 fits the design's canvas.
  const float right = rect[0].get<float>() + rect[2].get<float>();
  EXPECT_GT(right, 720.0f) << "the coin shop button sits where the 1080-wide design puts it";
  EXPECT_LE(right, 1080.0f);
  const std::filesystem::path file = dataDir_ / "shot.png";
  json shot = game.Send(json{{"cmd", "screenshot"}, {"file", file.string()}});
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_EQ(shot["width"], 720);
  EXPECT_EQ(shot["height"], 1280);
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Whether the process has a library whose file name starts with `name` mapped.
bool HasMapped(pid_t pid, const std::string& name) {
  // Linux lists a process's mappings here, one per line with the file's path at the end. If the
  // file cannot be opened, the loop does not run and the answer is false, the same as for a
  // library that is absent.
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  // The slash ties the name to the start of a file name, and what follows it is free, so
  // libSDL2-2.0.so also finds libSDL2-2.0.so.0 but not libSDL2_image-2.0.so.
  for (std::string line; std::getline(maps, line);)
    if (line.find("/" + name) != std::string::npos) return true;
  return false;
}

// Headless play draws nothing until it is asked for a picture: the window,
// picture and font libraries come with the first screenshot, and the mixer
// never does.
TEST_F(DriverEndToEndTest, TheDrawingLibrariesComeWithTheFirstScreenshot) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  ASSERT_EQ(game.Send(R"({"cmd":"call","op":"ShowGamePanel","args":["SlotsPanel"]})")["ok"], true);
  ASSERT_EQ(game.Send(R"({"cmd":"frames","n":30})")["ok"], true);
  const char* drawing[] = {"libSDL2-2.0.so", "libSDL2_image-2.0.so", "libSDL2_ttf-2.0.so"};
  for (const char* library : drawing) EXPECT_FALSE(HasMapped(game.pid(), library)) << library;

  const std::filesystem::path file = dataDir_ / "shot.png";
  json shot = game.Send(json{{"cmd", "screenshot"}, {"file", file.string()}});
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_GT(std::filesystem::file_size(file), 10000u) << "a drawn frame, not an empty picture";
  // The same lookup must now succeed, which also shows that the misses before the picture were
  // real and not a failed read of the mappings.
  for (const char* library : drawing) EXPECT_TRUE(HasMapped(game.pid(), library)) << library;
  EXPECT_FALSE(HasMapped(game.pid(), "libSDL2_mixer-2.0.so"));
}

TEST(CommandLineTest, RefusesUnknownOptionsAndBadValuesWithExitCode2) {
  // Among these, --driver stands without --headless, 10 lacks a height, and 70000 is above 65535,
  // the highest port number.
  const char* bad[] = {"play --headless --bogus",
                       "play --headless --seed x",
                       "play --headless --screen 10",
                       "play --driver",
                       "flyaway",
                       "play --headless --switch-port 70000",
                       "play --headless --driver --culture xx-XX --data-dir /tmp/unused-tandory"};
  for (const char* args : bad) EXPECT_EQ(RunTandory(args).first, 2) << args;
}

TEST(CommandLineTest, HelpDescribesTheModes) {
  auto [code, out] = RunTandory("--help");
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("play"), std::string::npos);
  auto [playCode, playOut] = RunTandory("play --help");
  EXPECT_EQ(playCode, 0);
  EXPECT_NE(playOut.find("--driver"), std::string::npos);
}

TEST(CommandLineTest, ConfigCheckPassesTheShippedFileAndFailsABrokenOne) {
  // Without a file argument the command checks the shipped configuration.
  EXPECT_EQ(RunTandory("config check").first, 0);
  std::string broken = (PerTestDir("config-check") / "broken.json").string();
  FILE* f = std::fopen(broken.c_str(), "w");
  // Valid JSON with an extra key: the check reads the file, so the code is 1 and not the 2 of a
  // refused launch, and the output must name the key.
  std::fputs(R"({"TD_Dice_CashRange": [0, 100], "surprise": 1})", f);
  std::fclose(f);
  auto [code, out] = RunTandory("config check " + broken);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("surprise"), std::string::npos) << out;
}

// The slots pay gold and diamonds cut down to tens: a diamond range all below
// 10 is refused, one partly below 10 passes with a warning line.
TEST(CommandLineTest, ConfigCheckRefusesADiamondRangePaidAsZeroAndWarnsOfOnePartlySo) {
  const std::filesystem::path dir = PerTestDir("config-check-tens");
  std::filesystem::create_directories(dir);
  // Writes the shipped configuration with the range of its Diamond rows replaced, and gives back
  // the path. The range is part of the file name, so the two calls do not overwrite each other's
  // file.
  const auto diamonds = [&dir](int min, int max) {
    nlohmann::json config =
        nlohmann::json::parse(std::ifstream(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json"));
    for (auto& row : config["TD_Slots_Configs"]) {
      if (row["rewardType"] != "Diamond") continue;
      row["rewardPercentRangeMin"] = min;
      row["rewardPercentRangeMax"] = max;
    }
    const std::filesystem::path file = dir / ("diamonds-" + std::to_string(min) + "-" + std::to_string(max) + ".json");
    std::ofstream(file) << config.dump(2);
    return file.string();
  };
  // The upper end is not drawn: 1 to 4 gives the amounts 1, 2 and 3, and cut down to tens each of
  // them is 0.
  auto [refused, refusal] = RunTandory("config check " + diamonds(1, 4));
  EXPECT_EQ(refused, 1) << refusal;
  EXPECT_NE(refusal.find("rewardPercentRangeMax: every Diamond amount (1 to 3) is paid as 0"), std::string::npos)
      << refusal;
  // From 5 to 40 the amounts 5 to 9 become 0 while those from 10 up still pay at least 10, so the
  // range only earns a warning. The index 1 in the message is the place of a Diamond row in the
  // shipped list.
  auto [passed, warning] = RunTandory("config check " + diamonds(5, 40));
  EXPECT_EQ(passed, 0) << warning;
  EXPECT_NE(
      warning.find(": warning: $.TD_Slots_Configs[1].rewardPercentRangeMin: Diamond amounts 5 to 9 are paid as 0"),
      std::string::npos)
      << warning;
  // A warning does not count as a problem: the text "no problems" and exit code 0 still come.
  EXPECT_NE(warning.find("no problems"), std::string::npos) << warning;
}

// Input that once aborted the checker: one line naming the file and what is
// wrong, and exit code 1, at once. (A file that is no regular file, such as
// /dev/zero, is refused before the check with exit code 2.)
TEST(CommandLineTest, ConfigCheckRefusesHostileFilesWithOneLine) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tandory-config-hostile";
  std::filesystem::create_directories(dir);
  const auto write = [&dir](const char* name, const std::string& text) {
    const std::filesystem::path file = dir / name;
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return file.string();
  };
  // Columns count from 1: in the first text the 1 of 1e400 is the 34th character. The second text
  // nests 70000 levels against a limit of 128.
  const std::pair<std::string, std::string> cases[] = {
      {write("huge_weight.json", R"({"TD_Slots_Configs": [{"weight": 1e400}]})"),
       ": $: number 1e400 at line 1, column 34 is out of range"},
      {write("deep.json", std::string(70'000, '[') + std::string(70'000, ']')),
       ": $: nested deeper than the limit of 128 levels"},
  };
  for (const auto& [file, message] : cases) {
    auto [code, out] = RunTandory("config check " + file);
    EXPECT_EQ(code, 1) << file;
    EXPECT_EQ(out, file + message + "\n") << file;
  }
  std::filesystem::remove_all(dir);
}

// The help a session gives and the table `play --help` prints come from the
// same registrations: each command the session lists is in the printed table,
// in the same order, with every form on a line of its own and its meaning
// beside them; the table lists no other; and each listed command is known.
TEST_F(DriverEndToEndTest, HelpListsEveryCommandAsPlayHelpPrintsIt) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  const json help = game.Send(R"({"cmd":"help"})");
  ASSERT_EQ(help["ok"], true) << help.dump();
  const auto [code, printed] = RunTandory("play --help");
  ASSERT_EQ(code, 0);
  const size_t heading = printed.find("Driver commands (one JSON object per line):\n");
  ASSERT_NE(heading, std::string::npos) << printed;
  const std::string table = printed.substr(heading);
  // The widget paragraph follows the commands, so its start serves as the end of the last
  // command's part.
  const size_t widget = table.find("\n  widget: ");
  ASSERT_NE(widget, std::string::npos) << table;
  EXPECT_NE(table.find(help["widget"].get<std::string>(), widget), std::string::npos);

  // Each command's part of the table, less its forms, is its meaning.
  const json& commands = help["commands"];
  std::vector<size_t> starts;
  for (const json& command : commands) {
    // Each search begins one past the start of the command before, so a command printed out of
    // order is not found and the test stops.
    const size_t at =
        table.find("\n  " + command["forms"][0].get<std::string>(), starts.empty() ? 0 : starts.back() + 1);
    ASSERT_NE(at, std::string::npos) << "play --help lacks " << command.dump();
    starts.push_back(at);
  }
  // A closing entry, so that starts[i + 1] exists for the last command too.
  starts.push_back(widget);
  std::set<std::string> names;
  for (size_t i = 0; i < commands.size(); ++i) {
    const json& command = commands[i];
    std::string part = table.substr(starts[i], starts[i + 1] - starts[i]);
    for (const json& form : command["forms"]) {
      const size_t at = part.find("\n  " + form.get<std::string>());
      ASSERT_NE(at, std::string::npos) << form << " is not a line of its own in\n" << part;
      // Takes out the line break, the two spaces of indent and the form, hence the 3. What is left
      // once the forms are gone is the meaning with its padding and line breaks.
      part.erase(at, 3 + form.get<std::string>().size());
    }
    std::istringstream words(part);
    // Joining the words with single spaces undoes the wrapping and the column padding, so the text
    // can be compared with the one from the session.
    std::string meaning, word;
    while (words >> word) meaning += (meaning.empty() ? "" : " ") + word;
    EXPECT_EQ(meaning, command["meaning"]) << command["name"];
    EXPECT_FALSE(meaning.empty()) << command["name"];
    names.insert(command["name"].get<std::string>());
  }
  // No command in the table that the session does not list.
  std::set<std::string> printedNames;
  // Collects the names from the printed forms. The searched text is 8 characters long, so at + 8
  // is the first letter of the name, which runs to the next quote. A set holds a command with
  // several forms once.
  for (size_t at = table.find("{\"cmd\":\""); at != std::string::npos; at = table.find("{\"cmd\":\"", at + 1)) {
    const size_t from = at + 8;
    printedNames.insert(table.substr(from, table.find('"', from) - from));
  }
  EXPECT_EQ(printedNames, names);
  // Equal sets could both lack a command, so some are asked for by name.
  for (const char* command : {"frames", "until", "tap", "call", "ops", "save", "ads", "host", "screenshot", "quit"})
    EXPECT_EQ(names.count(command), 1u) << command;
  // Each listed command is one the session knows (those that end it aside).
  for (const std::string& name : names) {
    if (name == "quit" || name == "crash") continue;
    const json reply = game.Send(json{{"cmd", name}});
    // Sent without arguments, a command may well be refused; only the answer that it is unknown
    // fails the test.
    if (reply["ok"] == false) {
      EXPECT_EQ(reply["error"].get<std::string>().find("unknown command"), std::string::npos) << reply.dump();
    }
  }
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

// The names a command's usage lists for a setting are exactly the ones it takes
// and echoes back: a name listed but refused, or taken but reported as another,
// shows a table read one way and written another.
TEST_F(DriverEndToEndTest, TheAdsAndHostCommandsTakeEveryNameTheirUsageLists) {
  DriverProcess game = Start();
  const json help = game.Send(R"({"cmd":"help"})");
  // The forms of one command run together, or an empty text when help does not list it, in which
  // case choices finds nothing.
  auto formsOf = [&](const std::string& name) {
    std::string forms;
    for (const json& command : help["commands"])
      if (command["name"] == name)
        for (const json& form : command["forms"]) forms += form.get<std::string>();
    return forms;
  };
  // The quoted names after `"key":`, up to the first that is not followed by '|'.
  auto choices = [](const std::string& forms, const std::string& key) {
    std::vector<std::string> out;
    size_t at = forms.find("\"" + key + "\":");
    if (at == std::string::npos) return out;
    // Skips the key, its two quotes and the colon. For "k":"a"|"b"} this gives 4, the quote before
    // a; its closing quote is at 6, the | at 7 leads on to 8, and the } at 11 ends the list after
    // b.
    at += key.size() + 3;
    while (at < forms.size() && forms[at] == '"') {
      const size_t end = forms.find('"', at + 1);
      out.push_back(forms.substr(at + 1, end - at - 1));
      if (end + 1 >= forms.size() || forms[end + 1] != '|') break;
      at = end + 2;
    }
    return out;
  };
  const std::string ads = formsOf("ads");
  // The names are written out here in the order of the usage, so a change to the names the driver
  // takes must be made here as well.
  const struct {
    const char* key;
    std::vector<std::string> listed;
  } settings[] = {{"rewarded", {"ready", "none"}},
                  {"interstitial", {"ready", "none"}},
                  {"watch", {"complete", "close_early", "fail", "reward_after_close"}}};
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.key);
    EXPECT_EQ(choices(ads, setting.key), setting.listed) << ads;
    for (const std::string& name : setting.listed) {
      const json reply = game.Send(json{{"cmd", "ads"}, {setting.key, name}});
      ASSERT_EQ(reply["ok"], true) << reply.dump();
      EXPECT_EQ(reply[setting.key], name);
    }
    // The names are matched by case, so Ready is refused where ready is taken; the refusal must
    // list the accepted names in quotes.
    const json refused = game.Send(json{{"cmd", "ads"}, {setting.key, "Ready"}});
    EXPECT_EQ(refused["ok"], false);
    for (const std::string& name : setting.listed)
      EXPECT_NE(refused["error"].get<std::string>().find("\"" + name + "\""), std::string::npos) << refused.dump();
  }
  const std::vector<std::string> actions = choices(formsOf("host"), "action");
  EXPECT_EQ(actions, (std::vector<std::string>{"buy_gold", "play_on", "level_won", "reward_wheel", "hide_menu",
                                               "show_menu", "toggle_sound", "toggle_music", "none"}));
  for (const std::string& action : actions)
    EXPECT_EQ(game.Send(json{{"cmd", "host"}, {"action", action}})["ok"], true) << action;
  EXPECT_EQ(game.Send(R"({"cmd":"host","action":"jump"})")["error"],
            "host: action takes buy_gold, play_on, level_won, reward_wheel, hide_menu, show_menu, toggle_sound, "
            "toggle_music or none");
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
