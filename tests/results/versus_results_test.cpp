// The versus result (frames counting up, their sort and the crown) and single play's
// rank marks, on a headless world.
#include <gtest/gtest.h>

#include <map>

#include "results/rank_ins.h"
#include "results/rank_sort_ins.h"
#include "results/vs_result_text.h"
#include "shooting/number_sprite.h"
#include "shooting/point.h"
#include "support/world.h"

using namespace platform;

namespace {

// A row of digit images under a frame, and the ten digit pictures: reads back what
// the row shows ("" for a hidden place).
struct DigitWorld : testing_support::World {
  // Index is the digit itself, so the constructor below fills slot 7 with the picture of a 7, and
  // AddFrame hands the whole array to the counting text.
  std::array<Picture, 10> digits{};
  // The way back from a drawn picture to its character. It works only while the ten pictures
  // differ from one another, since an equal key would keep just the last digit stored.
  std::map<Picture, char> digitOf;

  DigitWorld() {
    for (int d = 0; d < 10; ++d) {
      digits[static_cast<size_t>(d)] = engine.assets().Svg("digit" + std::to_string(d));
      digitOf[digits[static_cast<size_t>(d)]] = static_cast<char>('0' + d);
    }
  }

  // a turret whose score display holds `score`, and a frame counting it on `places` images
  game::VSResultText& AddFrame(GameObject& parent, const std::string& name, const std::string& type, int score,
                               int places = 4) {
    // Filled inside the Build callback and dereferenced after it, so Build has to have run the
    // callback by the time it returns.
    game::VSResultText* text = nullptr;
    engine.Build([&] {
      auto& turret = engine.CreateObject("Launcher" + name);
      turret.AddComponent<game::NumberSprite>().Number = score;
      auto& frame = engine.CreateObject(name, &parent);
      text = &frame.AddComponent<game::VSResultText>();
      text->Launcher = Ref<GameObject>(turret);
      text->NumSprite = digits;
      text->Type = type;
      // Place 0 is the lowest digit. The images are never handed to the text: they are only
      // children of the frame, named by PlaceName, so the name and the parent are what tie them to
      // it.
      for (int k = 0; k < places; ++k) {
        auto& place = engine.CreateObject(game::VSResultText::PlaceName(type, k), &frame);
        // the scene's own picture before any step: a 0
        place.AddComponent<UIImage>(digits[0], Vec2{40, 60});
      }
    });
    return *text;
  }

  // the row as drawn, highest place first, hidden places left out
  std::string Shown(const game::VSResultText& text) {
    // The row runs from the units upward, so each digit goes in at the front: 2, 3, 1 in the row
    // reads "132". A picture that is none of the ten makes at() throw, which fails the test
    // instead of passing a wrong image by.
    std::string s;
    for (auto& image : text.row())
      if (image->color.a > 0.5f) s.insert(s.begin(), digitOf.at(image->picture));
    return s;
  }
};

// Records each change of the drawn row over 400 frames and compares the start and the end of that
// list. The first entry for 1000 is "00" because the value before the first step is 0, drawn two
// places wide for the 33 that follows.
TEST(VsResultText, CountsUpDigitByDigitAsTheStepsGo) {
  struct Case {
    int score;
    std::vector<std::string> firstShown;  // the distinct pictures from the first step on
    std::string last;
  };
  const Case cases[] = {
      // a step of 33: the value before each step, trimmed to the width after it, so
      // the step from 99 to 132 shows a leading 0 once (a bare 99 is never drawn)
      {1000, {"00", "33", "66", "099", "132", "165"}, "1000"},
      // 0 keeps the scene's own picture at place 0 and hides the rest at once
      {0, {"0"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    DigitWorld w;
    auto& panel = w.engine.CreateObject("Panel");
    // The panel is off while the frame is built, so activation is the moment the text picks up the
    // score. Number is checked straight after it, before any frame has run.
    panel.SetActive(false);
    auto& text = w.AddFrame(panel, "FrameA", "A", c.score);
    panel.SetActive(true);
    EXPECT_EQ(text.Number, c.score);
    std::vector<std::string> shown;
    int finishedAt = -1;
    for (int f = 0; f < 400; ++f) {
      w.Step();
      if (text.CountFinish && finishedAt < 0) finishedAt = f;
      std::string s = w.Shown(text);
      if (f == 0) {
        EXPECT_EQ(s, "0") << "before the first step only place 0 stands";
      }
      if (shown.empty() || shown.back() != s) shown.push_back(s);
    }
    ASSERT_GE(finishedAt, 0);
    // drop the picture before the first step (the scene's 0)
    if (c.score != 0) shown.erase(shown.begin());
    ASSERT_GE(shown.size(), c.firstShown.size());
    // Only the opening pictures are compared, six of them for 1000. The many steps in between are
    // left open, and the last picture is checked by itself below.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(c.firstShown.size())), c.firstShown);
    EXPECT_EQ(shown.back(), c.last);
    EXPECT_EQ(w.Shown(text), c.last) << "the steps after the end redraw the score";
    if (c.score == 1000) {
      // 1000 in steps of 33 takes a little over 30 steps, and a thirtieth of a second is two
      // frames of a sixtieth, which gives the lower bound of 60 frames.
      EXPECT_GE(finishedAt, 30 * 2) << "about thirty steps of a thirtieth of a second";
    }
  }
}

// Twelve images are offered for a seven-digit score, so the limit of ten cuts off only places that
// would be hidden anyway and the number still reads in full.
TEST(VsResultText, ARowOfMoreThanTenPlacesStopsAtTenAndSaysSoOnce) {
  DigitWorld w;
  w.ExpectErrors("more than 10 places");
  auto& panel = w.engine.CreateObject("Panel");
  panel.SetActive(false);
  auto& text = w.AddFrame(panel, "FrameA", "A", 1234567, 12);
  panel.SetActive(true);
  w.StepSeconds(3);
  EXPECT_TRUE(text.CountFinish);
  EXPECT_EQ(text.row().size(), 10u);
  EXPECT_EQ(w.Shown(text), "1234567");
  // Each find result adds 0 or 1, so this counts the messages. A report repeated on each counting
  // step would push it above 1.
  int said = 0;
  for (auto& e : w.errors) said += e.find("more than 10 places") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// The result's ranking: four frames A to D on a layout, the sort object after them.
struct SortWorld : DigitWorld {
  // The pointers below are handles to objects built in the engine. The layout is the switch:
  // nothing is ranked until a test turns it on.
  GameObject* layout = nullptr;
  std::vector<GameObject*> frames;
  game::RankSortIns* sort = nullptr;
  GameObject* gold = nullptr;
  std::vector<GameObject*> silver;
  game::GameManager* gm = nullptr;

  // Takes at most four scores, one for each entry in names. The frames are built first and the
  // sort object in a second Build, so its Frame list can refer to finished frames.
  explicit SortWorld(const std::vector<int>& scores, int silverMarks = 4) {
    gm = &AddGameManager();
    layout = &engine.CreateObject("Layout");
    layout->SetActive(false);
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < scores.size(); ++i) {
      auto& t = AddFrame(*layout, names[i], names[i], scores[i]);
      // Frames stand 100 apart in scene order, so a frame's height later tells which rank's place
      // it was moved to.
      t.gameObject().transform().setLocalPosition({0, 100.0f * static_cast<float>(i), 0});
      frames.push_back(&t.gameObject());
    }
    engine.Build([&] {
      gold = &engine.CreateObject("Gold", layout);
      for (int i = 0; i < silverMarks; ++i) silver.push_back(&engine.CreateObject("Silver", layout));
      sort = &engine.CreateObject("Ranking", layout).AddComponent<game::RankSortIns>();
      // Both lists are emptied before they are filled, so that they hold just this scene's objects
      // whatever the component starts with.
      sort->Frame.clear();
      for (auto* f : frames) sort->Frame.emplace_back(*f);
      sort->Length = static_cast<int>(scores.size());
      sort->Gold = Ref<GameObject>(gold);
      sort->Silber.clear();
      for (auto* s : silver) sort->Silber.emplace_back(*s);
    });
  }
  // Stops at the shorter of Length and the frame list, because one test sets Length to 6 with only
  // four frames.
  std::string Order() {
    std::string s;
    for (int i = 0; i < sort->Length && i < static_cast<int>(sort->Frame.size()); ++i) s += sort->Frame[i]->name();
    return s;
  }
};

// RepeatNum counts the frames that tie with the best one, itself left out. For 300, 800, 500, 800
// the tied B and D keep their scene order, RepeatNum is 1 and two silver marks show; with
// RepeatNum 0 the single winner gets the gold one.
TEST(RankSortIns, SortsTheFramesBestFirstAndCrownsTheTopOnceItHasCounted) {
  struct Case {
    std::vector<int> scores;
    std::string order;
    int repeat;
    bool gold;
    int silvers;
  };
  const Case cases[] = {
      {{300, 800, 500, 800}, "BDCA", 1, false, 2},
      {{200, 700}, "BA", 0, true, 0},
      {{600, 600, 600, 600}, "ABCD", 3, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    SortWorld w(c.scores);
    // Order, ties, places and the Score list are all checked before a frame runs, so the sorting
    // has to be finished within the activation.
    w.layout->SetActive(true);
    EXPECT_EQ(w.Order(), c.order);
    EXPECT_EQ(w.sort->RepeatNum, c.repeat);
    for (size_t i = 0; i < c.scores.size(); ++i) {
      // the i-th best stands where the i-th frame stood
      EXPECT_FLOAT_EQ(w.sort->Frame[i]->transform().localPosition().y, 100.0f * static_cast<float>(i));
      // Score runs parallel to the sorted Frame list, so both must be reordered together.
      EXPECT_EQ(w.sort->Score[i], w.sort->Frame[i]->GetComponent<game::VSResultText>()->Number);
    }
    // Three frames are far too few for the count of about a second to end, so neither the crown
    // nor the RESULT state may have come yet.
    w.Step(3);
    EXPECT_FALSE(w.gold->activeSelf()) << "no crown before the best frame has counted up";
    EXPECT_NE(w.gm->PlayState, game::State::RESULT);
    w.StepSeconds(3);
    EXPECT_EQ(w.gold->activeSelf(), c.gold);
    int silvers = 0;
    for (auto* s : w.silver) silvers += s->activeSelf();
    EXPECT_EQ(silvers, c.silvers);
    EXPECT_EQ(w.gm->PlayState, game::State::RESULT) << "the result's keys count from the crowning";
    auto rank = w.TraceEvents("rank");
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0]["crown"], c.gold ? "gold" : "silver");
    // The message is built only when the check fails, and then the list has an entry, so front()
    // is not called on an empty list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
  }
}

// Three frames tie at 500, which asks for three silver marks where one exists, and Length claims
// six frames where four exist. Both are cut down to what is there, and each report must appear a
// single time although the world runs on for three seconds.
TEST(RankSortIns, TooLongALengthOrTooFewSilverMarksAreHeldAndReportedOnce) {
  SortWorld w({500, 500, 500, 100}, 1);
  w.ExpectErrors("RankSortIns");
  w.sort->Length = 6;
  w.layout->SetActive(true);
  EXPECT_EQ(w.Order(), "ABCD");
  EXPECT_EQ(w.sort->RepeatNum, 2);
  w.StepSeconds(3);
  EXPECT_TRUE(w.silver[0]->activeSelf());
  EXPECT_FALSE(w.gold->activeSelf());
  int length = 0, silber = 0;
  for (auto& e : w.errors) {
    length += e.find("Length 6") != std::string::npos;
    silber += e.find("Silber holds 1") != std::string::npos;
  }
  EXPECT_EQ(length, 1);
  EXPECT_EQ(silber, 1);
}

// Both layouts hang under an inactive result object, and the choice is read after it is switched
// on. An expected 0 means that neither layout may show.
TEST(VsResultSelect, ShowsTheLayoutTheLayoutNameAsksFor) {
  const std::pair<const char*, int> cases[] = {{"Type4VS", 4}, {"Type2BVS", 2}, {"", 0}, {"Type1A", 0}};
  for (auto& [type, shown] : cases) {
    SCOPED_TRACE(type);
    testing_support::World w;
    w.AddGameManager().Type = type;
    GameObject *result = nullptr, *two = nullptr, *four = nullptr;
    w.engine.Build([&] {
      result = &w.engine.CreateObject("Result");
      result->SetActive(false);
      two = &w.engine.CreateObject("Result2", result);
      four = &w.engine.CreateObject("Result4", result);
      auto& select = result->AddComponent<game::VsResultSelect>();
      select.Result2 = Ref<GameObject>(two);
      select.Result4 = Ref<GameObject>(four);
    });
    result->SetActive(true);
    EXPECT_EQ(two->activeSelf(), shown == 2);
    EXPECT_EQ(four->activeSelf(), shown == 4);
  }
}

// Single play's marks: by the score, one after another, each with its burst and sound.
TEST(RankIns, BringsInAMarkPerThresholdEachWithItsSound) {
  // One mark for each full 5000 points: 4999 earns none and 5000 the first, so the threshold
  // itself counts.
  const std::pair<int, int> cases[] = {{4999, 0}, {5000, 1}, {10000, 2}, {15000, 3}};
  for (const auto& [score_, marks] : cases) {
    const int score = score_;  // a plain local: clang will not capture a structured binding
    SCOPED_TRACE(score);
    testing_support::World w;
    w.AddGameManager();
    w.AddAudioManager({"rank3"});
    GameObject* panel = nullptr;
    std::array<GameObject*, 3> mark{};
    game::RankIns* rank = nullptr;
    w.engine.Build([&] {
      auto& turret = w.engine.CreateObject("Syringe");
      auto& point = turret.AddComponent<game::Point>();
      point.Score = score;
      panel = &w.engine.CreateObject("Result");
      panel->SetActive(false);
      rank = &panel->AddComponent<game::RankIns>();
      rank->PointSc = Ref<game::Point>(point);
      for (size_t i = 0; i < 3; ++i) {
        mark[i] = &w.engine.CreateObject("Rank" + std::to_string(i), panel);
        mark[i]->AddComponent<UIImage>(nullptr, Vec2{80, 80});
        mark[i]->transform().setLocalPosition({static_cast<float>(i) * 100, -88, 0});
        rank->Rank[i] = Ref<GameObject>(mark[i]);
      }
    });
    panel->SetActive(true);
    // The number of marks is settled on activation; the frames after it only bring them in.
    EXPECT_EQ(rank->ShowNum, marks);
    w.Step();
    if (marks > 0) {
      EXPECT_TRUE(mark[0]->activeSelf());
      EXPECT_FLOAT_EQ(mark[0]->transform().localScale().z, rank->StartSize) << "it starts large";
      EXPECT_LT(mark[0]->transform().localPosition().y, -88) << "and below its place";
    }
    // About 0.22 seconds after activation the second mark must still be hidden, which shows that
    // the marks queue up and do not come in together.
    w.StepSeconds(0.2);
    if (marks > 1) {
      EXPECT_FALSE(mark[1]->activeSelf()) << "one after another";
    }
    w.StepSeconds(1.5);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(mark[i]->activeSelf(), static_cast<int>(i) < marks);
      // A mark that was not earned only has to stay hidden; its size, place and colour are left
      // open.
      if (static_cast<int>(i) >= marks) continue;
      EXPECT_FLOAT_EQ(mark[i]->transform().localScale().x, 1);
      EXPECT_FLOAT_EQ(mark[i]->transform().localPosition().y, -88) << "settled in its place";
      EXPECT_GE(mark[i]->GetComponent<UIImage>()->color.a, 1);
    }
    int sounds = 0;
    for (auto& s : w.TraceEvents("sound")) sounds += s["name"] == "rank3";
    EXPECT_EQ(sounds, marks);
    auto events = w.TraceEvents("rank");
    ASSERT_FALSE(events.empty());
    // The last event carries the count, and one is required for 4999 too, with marks at 0.
    EXPECT_EQ(events.back()["marks"], marks);
  }
}

}  // namespace
