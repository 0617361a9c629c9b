// The whole way round, as a player goes it, in the real program with a script:
// title -> mode -> game -> pause -> help -> resume -> game over -> result -> menu -> title.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/trace_reader.h"

namespace fs = std::filesystem;

TEST(SceneWalk, TitleToGameToPauseHelpResultAndBackToTheTitle) {
  // The process id in the name keeps two test processes running at once out of each other's files.
  // Clearing the directory first drops whatever an earlier process with the same id left, so the
  // game starts with no saved data.
  fs::path dir = fs::temp_directory_path() / ("quilbery-walk-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // nobody shoots: three fish escape and the game ends; the seed fixes when
  std::ofstream(dir / "walk.txt") << "1 tap Button_GAME\n"
                                     "5 tap Button_Pause\n"
                                     "6 tap Button_PoseHelp\n"
                                     "8 tap HelpNext\n"
                                     "9 tap HelpNext\n"
                                     "11 tap Button_Resume\n"
                                     "31 tap MenuButton\n";
  // The last tap is at 31, so 34 seconds leave three for the fade and the title scene to reach the
  // trace. The script is already complete on disk here, because the unnamed stream that wrote it
  // closed at the end of its statement.
  std::string cmd = std::string(QUILBERY_BINARY) + " --headless --seconds 34 --seed 3 --script " +
                    (dir / "walk.txt").string() + " --trace " + (dir / "t.jsonl").string() + " --data-dir " +
                    (dir / "d").string() + " >/dev/null 2>&1";
  // system() returns a wait status, not the exit code, so it has to be taken apart with the W
  // macros. A program killed by a signal fails the first of them.
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  // the milestones, in the order they must come
  std::vector<std::string> seen;
  // Holds the last milestone met, so that a state written several times in a row counts once.
  std::string last;
  for (auto& e : testing_support::TraceFileLines(dir / "t.jsonl")) {
    // An event that matches no branch below leaves step empty and is passed over. That includes a
    // state line with PlayState GAME, so the return to play shows up only as "resume".
    std::string ev = e["event"], step;
    if (ev == "scene") step = "scene " + e["name"].get<std::string>();
    else if (ev == "transition") step = "fade " + e["scene"].get<std::string>();
    else if (ev == "pause" || ev == "resume" || ev == "game_over" || ev == "result") step = ev;
    else if (ev == "state" && e["PlayState"] != "GAME") step = "state " + e["PlayState"].get<std::string>();
    else if (ev == "log" && e["level"] == "error") ADD_FAILURE() << e.dump();
    // Two PAUSE states in a row become one entry, while PAUSE, HELP, PAUSE stays three, because
    // HELP changes last in between.
    if (!step.empty() && step != last) seen.push_back(step);
    if (!step.empty()) last = step;
  }
  const std::vector<std::string> expected = {
      "scene TitleScene", "fade GameScene", "scene GameScene", "pause",  "state PAUSE",      "state HELP",
      "state PAUSE",      "resume",         "game_over",       "result", "state RESULT",     "fade TitleScene",
      "scene TitleScene"};
  // The whole list is compared, so an extra or misplaced milestone fails just as a missing one
  // does.
  EXPECT_EQ(seen, expected);
  fs::remove_all(dir);
}

// The same with the keyboard alone: Return starts the chosen mode, Escape pauses, Return
// resumes; the game ends with nobody shooting; Return still pressed as it ends does not
// skip the result, and a press after a rest starts a new game.
TEST(SceneWalk, KeysAloneFromTheTitleThroughAGameAndItsResultIntoTheNext) {
  fs::path dir = fs::temp_directory_path() / ("quilbery-keys-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream script(dir / "keys.txt");
  // The down and the up must cancel out: the return at 7 is expected to resume, so the choice has
  // to be back where it was when the pause began.
  script << "1 key return\n6 key back\n6.5 key down\n6.8 key up\n7 key return\n";
  // still firing as the game ends (nothing to hit now), then one press after a rest
  for (double t = 34; t < 38.5; t += 0.5) script << t << " key return\n";
  // The loop writes nine presses, from 34 to 38 in steps of a half, which a double holds exactly.
  // This one therefore comes a full second after the last of them.
  script << "39 key return\n";
  // The stream has a name and lives on to the end of the test, so it must be closed by hand.
  // Otherwise the program could read a script whose end is still in the buffer.
  script.close();
  std::string cmd = std::string(QUILBERY_BINARY) + " --headless --seconds 41 --seed 3 --script " +
                    (dir / "keys.txt").string() + " --trace " + (dir / "t.jsonl").string() + " --data-dir " +
                    (dir / "d").string() + " >/dev/null 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  std::vector<std::string> seen;
  // -1 stands for "not seen yet". Trace times are compared against it below, so it must stay below
  // zero.
  double resultAt = -1, retryAt = -1;
  std::string playState;
  for (auto& e : testing_support::TraceFileLines(dir / "t.jsonl")) {
    std::string ev = e["event"], step;
    // This must be worked out before the next line stores the new state. The other way round,
    // playState would already be RESULT and the change would never be noticed.
    bool toResult = ev == "state" && e["PlayState"] == "RESULT" && playState != "RESULT";
    if (ev == "state") playState = e["PlayState"];
    if (ev == "scene") step = "scene " + e["name"].get<std::string>();
    else if (ev == "transition") step = "fade " + e["scene"].get<std::string>();
    else if (ev == "pause" || ev == "resume" || ev == "game_over" || ev == "result") step = ev;
    else if (toResult) step = "state RESULT";
    else if (ev == "log" && e["level"] == "error") ADD_FAILURE() << e.dump();
    if (step == "state RESULT" && resultAt < 0) resultAt = e["t"];
    // The title's own "fade GameScene" comes while resultAt is still -1 and is ignored; only a
    // fade after the result counts as the retry.
    if (step == "fade GameScene" && resultAt >= 0) retryAt = e["t"];
    if (!step.empty() && (seen.empty() || step != seen.back())) seen.push_back(step);
  }
  // There is no "state PAUSE" here, unlike in the walk above, since this loop turns only the
  // change to RESULT into a state step.
  const std::vector<std::string> expected = {"scene TitleScene", "fade GameScene", "scene GameScene", "pause",
                                             "resume",           "game_over",      "result",          "state RESULT",
                                             "fade GameScene",   "scene GameScene"};
  EXPECT_EQ(seen, expected);
  // If no retry came, retryAt is still -1 and the difference is negative, so that fails here too.
  EXPECT_GE(retryAt - resultAt, 2.0) << "the presses of the hammering were not taken";
  fs::remove_all(dir);
}

// Two frames are enough, as only the first scene event matters. The third case checks that a scene
// named on the command line wins over the one autoplay would pick.
TEST(SceneWalk, TheProgramOpensOnTheTitleAndTheBotOnAGame) {
  fs::path dir = fs::temp_directory_path() / ("quilbery-first-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Each non-empty argument string begins with a space because it is joined straight onto
  // "--frames 2".
  const std::pair<const char*, const char*> cases[] = {{"", "TitleScene"}, {" --autoplay", "GameScene"},
                                                       {" --autoplay --scene StageSelect", "StageSelect"}};
  for (auto& [args, first] : cases) {
    std::string cmd = std::string(QUILBERY_BINARY) + " --headless --frames 2" + args + " --trace " +
                      (dir / "t.jsonl").string() + " --data-dir " + (dir / "d").string() + " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    // All the cases write to the same t.jsonl. If a run added to the old trace instead of
    // replacing it, the second case would still find TitleScene first and fail.
    auto scenes = testing_support::Events(testing_support::ReadFileText(dir / "t.jsonl"), "scene");
    ASSERT_FALSE(scenes.empty()) << args;
    EXPECT_EQ(scenes[0]["name"], first) << args;
  }
  fs::remove_all(dir);
}
