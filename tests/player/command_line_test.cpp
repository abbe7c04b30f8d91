// The kiravel command line as a person or a script runs it: exit statuses, where the transcript
// goes, and what standard error says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/player/example_files.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs of other checkouts on the same machine out of the folder.
    dir = fs::temp_directory_path() /
          ("kiravel-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  Outcome Kiravel(const std::vector<std::string>& arguments) {
    std::string command = Quoted(KIRAVEL_PLAYER_PATH);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string());
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = Slurp(dir / "stdout");
    run.err = Slurp(dir / "stderr");
    return run;
  }

  fs::path dir;
};

constexpr char kUsage[] =
    "usage: kiravel play SCENARIO.json [--out TRANSCRIPT.json] [--files DIR]\n"
    "       kiravel run BOOK.xlsx --select RANGE --command CAPTION ... -o OUT.xlsx\n";

TEST_F(CommandLineTest, WrongArgumentsShowTheUsageWithStatus2) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"play"}, {"replay", "examples/menus.json"},
        {"play", "examples/menus.json", "--out"}, {"play", "examples/menus.json", "--verbose"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Outcome run = Kiravel(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, kUsage);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CommandLineTest, FilesThatAreNotScenariosEndWithStatus2AndSayWhy) {
  const fs::path missing = dir / "missing.json";
  const fs::path broken = Write("broken.json", "{ \"steps\": [ ");
  const fs::path badStep = Write("bad-step.json", R"j({"steps": [{"click": "塗りわけ(&S)"}, {"answer": 7}]})j");
  const struct {
    fs::path file;
    std::string message;
  } cases[] = {
      {missing, missing.string() + ": cannot be read\n"},
      {broken, broken.string() + ": steps[0]: not valid JSON: "},  // where the text broke off
      {badStep, badStep.string() + ": steps[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome run = Kiravel({"play", c.file.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CommandLineTest, ATranscriptGoesToStandardOutputOrToTheOutFile) {
  const json expected = testing::ReadJson("examples/expected/menus.json");

  const Outcome toStdout = Kiravel({"play", "examples/menus.json"});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(json::parse(toStdout.out), expected);
  EXPECT_EQ(toStdout.err, "");

  const fs::path out = dir / "transcript.json";
  const Outcome toFile = Kiravel({"play", "examples/menus.json", "--out", out.string()});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(toFile.err, "");
  EXPECT_EQ(testing::ReadJson(out), expected);
}

TEST_F(CommandLineTest, AnUnansweredPromptEndsWithStatus1AndTheTranscriptSoFar) {
  const fs::path scenario = Write("unanswered.json", Slurp("examples/guard-protected.json"));
  json steps = json::parse(Slurp(scenario));
  steps["steps"].erase(1);  // nobody answers the refusal
  Write("unanswered.json", steps.dump());

  const fs::path out = dir / "transcript.json";
  const Outcome run = Kiravel({"play", scenario.string(), "--out", out.string()});
  EXPECT_EQ(run.status, 1);
  const json transcript = testing::ReadJson(out);
  ASSERT_TRUE(transcript["error"].is_string());
  EXPECT_EQ(run.err, scenario.string() + ": " + transcript["error"].get<std::string>() + "\n");
}

TEST_F(CommandLineTest, AnOutFileThatCannotBeWrittenIsReported) {
  const fs::path out = dir / "no-such-folder" / "transcript.json";
  const Outcome run = Kiravel({"play", "examples/menus.json", "--out", out.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, out.string() + ": cannot be written\n");
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace player
