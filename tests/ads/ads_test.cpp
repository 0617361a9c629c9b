// The ad front: the banner table as a player meets it, on both networks; the text
// pop-up once per launch; the share links; the chance of a spot; the offer wall.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "content/game_content.h"
#include "menus/title_buttons.h"
#include "support/world.h"

using namespace platform;

namespace {

// The language is set before the game is registered, and it decides the network: the tests below
// expect AdMob for English and i-mobile for Japanese.
struct AdWorld : testing_support::World {
  explicit AdWorld(const char* language = "English", bool showAds = true) {
    engine.system().languageName = language;
    content::RegisterGame(engine, {.showAds = showAds});  // most of these tests look at the strips
  }
  void Load(const char* scene) {
    engine.LoadScene(scene);
    Step();
  }
  // Each event becomes one string, such as "BOTTOM_LEFT show admob", so a whole run compares as a
  // list in call order.
  std::vector<std::string> Banners() const {
    std::vector<std::string> out;
    for (auto& e : TraceEvents("banner"))
      out.push_back(e["place"].get<std::string>() + (e["shown"].get<bool>() ? " show " : " hide ") +
                    e["network"].get<std::string>());
    return out;
  }
  // the requests made after the front was set up
  std::vector<std::string> Requests() const {
    // The front must already be set up: with fewer than 24 requests the copy would start beyond
    // the end of the list. The cast is there because AdNetworksOf wants a mutable engine; the list
    // is only read.
    auto& all = game::AdNetworksOf(const_cast<Engine&>(engine)).requests();
    return std::vector<std::string>(all.begin() + kSetUpRequests, all.end());
  }
  // Must follow any change to the set-up, or Requests() cuts at the wrong place.
  static constexpr int kSetUpRequests = 24;  // 11 i-mobile, 7 AdMob, 6 offer-wall
};

// One trip through every screen that sets a banner, in the order of the table.
void MeetEveryBanner(AdWorld& w) {
  w.Load("TitleScene");              // title starts
  w.Tap("Button_Help");              // help on the title
  // The waits outlast the help's opening and closing. The left banner returns only when the
  // closing is done, so going on too early could lose that row.
  w.StepSeconds(1.2);
  w.Tap("HelpClose");
  w.StepSeconds(1.2);                // help finished closing on the title
  w.engine.LoadScene("StageSelect");  // the selection screen starts
  w.StepSeconds(0.1);
  w.engine.LoadScene("GameScene");   // a game scene starts
  w.StepSeconds(4);
  w.Tap("Button_Pause");             // paused
  w.Tap("Button_Resume");            // resumed
  // Paused again because the help is opened from the pause menu, which Resume has left; this adds
  // a second BOTTOM show to the table.
  w.Tap("Button_Pause");
  w.Tap("Button_PoseHelp");          // help from the pause menu
  w.StepSeconds(1.2);
  w.Tap("HelpClose");
  w.StepSeconds(1.2);                // help finished closing in a game scene
}

}  // namespace

// Both networks see the same 13 banner calls, but not the same requests. AdMob gets all 13 plus
// the pop-up, 14 in total; i-mobile gets 13, because the title's BOTTOM hide comes before that
// banner was ever shown. In the requests, AdMob's 1 and i-mobile's 2 are the left banner, AdMob's
// 0 and i-mobile's 3 the bottom one.
TEST(Banners, TheTableReplayedCallByCallOnBothNetworks) {
  struct Case {
    const char* language;
    const char* network;
    std::vector<std::string> requests;
  } cases[] = {
      {"English", "admob",
       {"admob.show 1", "admob.hide 0", "imobile.show_fullscreen spot-text-popup", "admob.hide 1", "admob.show 1",
        "admob.show 0", "admob.hide 1", "admob.hide 1", "admob.hide 0", "admob.show 0", "admob.hide 0", "admob.show 0",
        "admob.hide 0", "admob.show 0"}},
      // i-mobile makes each banner on its first show; a hide before it asks nothing
      {"Japanese", "imobile",
       {"imobile.show_banner spot-banner-bottom-left left", "imobile.show_fullscreen spot-text-popup",
        "imobile.visibility 2 false", "imobile.visibility 2 true", "imobile.show_banner spot-banner-bottom center",
        "imobile.visibility 2 false", "imobile.visibility 2 false", "imobile.visibility 3 false",
        "imobile.visibility 3 true", "imobile.visibility 3 false", "imobile.visibility 3 true",
        "imobile.visibility 3 false", "imobile.visibility 3 true"}},
  };
  for (auto& c : cases) {
    AdWorld w(c.language);
    MeetEveryBanner(w);
    std::string n = c.network;
    // Two rows each for the title, its help, the selection screen and the start of the game, then
    // five for pause, resume, pause, help and close. The repeated BOTTOM_LEFT hide is right: the
    // selection screen and the game each ask for it, and nothing filters the second.
    std::vector<std::string> table = {"BOTTOM_LEFT show", "BOTTOM hide", "BOTTOM_LEFT hide", "BOTTOM_LEFT show",
                                      "BOTTOM show",      "BOTTOM_LEFT hide", "BOTTOM_LEFT hide", "BOTTOM hide",
                                      "BOTTOM show",      "BOTTOM hide",      "BOTTOM show",      "BOTTOM hide",
                                      "BOTTOM show"};
    for (auto& t : table) t += " " + n;
    EXPECT_EQ(w.Banners(), table) << c.language;
    EXPECT_EQ(w.Requests(), c.requests) << c.language;
    // errors[0] is read only when the check fails, and then the list has an entry.
    EXPECT_TRUE(w.errors.empty()) << c.language << ": " << w.errors[0];
  }
}

TEST(Banners, SetUpOrderPlaceholderStripsAndACopyInALaterScene) {
  AdWorld w("Japanese");
  w.Load("TitleScene");
  // A reference to the live list, so the sizes read further down include later requests.
  auto& all = game::AdNetworksOf(w.engine).requests();
  // The 24 set-up requests and at least one from the title. Stopping here also keeps the copy of
  // the first 13 within the list.
  ASSERT_GE(all.size(), 25u);
  const std::vector<std::string> head(all.begin(), all.begin() + 13);
  // Five i-mobile spots, each registered and then started, make ten requests; the receiver is the
  // eleventh, and AdMob follows even though the language is Japanese.
  EXPECT_EQ(head, (std::vector<std::string>{
                      "imobile.register_interstitial quilbery-publisher quilbery-media spot-in-0", "imobile.start spot-in-0",
                      "imobile.register_interstitial quilbery-publisher quilbery-media spot-in-1", "imobile.start spot-in-1",
                      "imobile.register_inline quilbery-publisher quilbery-media spot-banner-bottom",
                      "imobile.start spot-banner-bottom",
                      "imobile.register_inline quilbery-publisher quilbery-media spot-banner-bottom-left",
                      "imobile.start spot-banner-bottom-left",
                      "imobile.register_fullscreen quilbery-publisher quilbery-media spot-text-popup",
                      "imobile.start spot-text-popup", "imobile.receiver AdManager", "admob.initialize",
                      "admob.create_banner admob-banner-bottom bottom"}));
  w.Step();
  EXPECT_TRUE(w.engine.Find("BannerBottomLeft")) << "the shown banner's strip";
  EXPECT_FALSE(w.engine.Find("BannerBottom"));
  auto front = game::AdManager::instance(w.engine);
  size_t before = all.size();
  w.Load("GameScene");
  w.Step();
  EXPECT_EQ(game::AdManager::instance(w.engine), front) << "the first front keeps serving";
  EXPECT_EQ(w.engine.FindObjectsOfType<game::AdManager>().size(), 1u);
  EXPECT_EQ(all.size(), before + 1) << "the copy asked for nothing; the game hid the left banner";
  EXPECT_FALSE(w.engine.Find("BannerBottomLeft"));
  // MAX is not a banner place, so showing it must add no request.
  front->ShowBanner(game::BANNER_POS::MAX, true);
  EXPECT_EQ(all.size(), before + 1);

  // The switch is turned off after the front is running, so the next show must obey it without a
  // new set-up.
  game::AdNetworksOf(w.engine).drawPlaceholders = false;  // --no-ads
  front->ShowBanner(game::BANNER_POS::BOTTOM, true);
  w.Step();
  EXPECT_FALSE(w.engine.Find("BannerBottom"));
}

// A desktop player sees no grey strips: by default nothing is drawn where a banner
// would stand, while every request is still made and traced.
TEST(Banners, NoStandInStripsUnlessAskedFor) {
  AdWorld w("English", false);
  w.Load("TitleScene");
  w.Step();
  EXPECT_FALSE(w.engine.Find("BannerBottomLeft"));
  EXPECT_FALSE(w.engine.Find("BannerBottom"));
  EXPECT_FALSE(w.TraceEvents("banner").empty()) << "the shown banner is still traced";
  EXPECT_GT(game::AdNetworksOf(w.engine).requests().size(), 0u);
}

// The second visit to the title is what tells the two apart: its banner is asked for again, the
// pop-up is not. In English the left banner is "admob.show 1".
TEST(Banners, TheTextPopUpIsAskedForOncePerLaunch) {
  AdWorld w;
  w.Load("TitleScene");
  w.Load("GameScene");
  w.Load("TitleScene");
  int popups = 0, lefts = 0;
  for (auto& r : game::AdNetworksOf(w.engine).requests()) {
    if (r == "imobile.show_fullscreen spot-text-popup") ++popups;
    if (r == "admob.show 1") ++lefts;
  }
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(lefts, 2) << "each visit to the title shows the left banner again";
}

TEST(Sharing, LinksForAbcAndTheShareSheetMessage) {
  EXPECT_EQ(game::AdManager::TwitterAddress("abc"), "https://twitter.com/intent/tweet?text=abc%20%23Quilbery");
  EXPECT_EQ(game::AdManager::LineAddress("abc"), "https://line.me/R/msg/text/?abc");
  // The accented letter is two bytes in UTF-8, so it becomes two escapes, while ~ _ . and - pass
  // unchanged.
  EXPECT_EQ(platform::EscapeUrl("a b&c/é~_.-"), "a%20b%26c%2F%C3%A9~_.-");
  EXPECT_EQ(game::SceneJump::ShareMessage(true),
            "\nEyeing, shot and, repel!\nFire a bullet in a simple operation , trying to destroy the enemy!\n\n"
            "https://play.google.com/store/apps/details?id=io.github.quilbery");
  // rfind from position 0 can match only at the start, so this checks the beginning of the message
  // and leaves the rest of the link open.
  EXPECT_EQ(game::SceneJump::ShareMessage(false).rfind("狙って撃って撃ち落とせ！\n簡単操作で弾を発射、敵機を撃破しよう！\n\nhttps://", 0),
            0u);

  AdWorld w;
  std::vector<std::string> shared, opened;
  // The system's share and link calls are replaced by recorders, so the test opens nothing outside
  // and can compare the exact text.
  w.engine.system().share = [&](const std::string& t) {
    shared.push_back(t);
    return true;
  };
  w.engine.system().openUrl = [&](const std::string& u) { opened.push_back(u); };
  w.Load("TitleScene");
  w.Tap("Button_SocialConnect");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0], game::SceneJump::ShareMessage(true));
  EXPECT_TRUE(w.engine.Find("ShareNotice")) << "the desktop says it went to the clipboard";
  w.StepSeconds(2.5);
  EXPECT_FALSE(w.engine.Find("ShareNotice"));
  w.Tap("Button_Moravi");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/dev?id=0");
  game::AdManager::instance(w.engine)->ShowShareTwitter("abc");
  EXPECT_EQ(opened.back(), "https://twitter.com/intent/tweet?text=abc%20%23Quilbery");
  // The two are the button's page and the tweet. The address functions called at the top only
  // build strings, and the share sheet has an event of its own.
  EXPECT_EQ(w.TraceEvents("url").size(), 2u);
  EXPECT_EQ(w.TraceEvents("share").size(), 1u);
}

TEST(AdFront, SpotChanceOfferWallAndDialog) {
  AdWorld w;
  w.Load("TitleScene");
  auto front = game::AdManager::instance(w.engine);
  // Counts both spots, 0 and 1, by their common prefix; the text pop-up has another name and stays
  // out.
  auto shows = [&] {
    int n = 0;
    for (auto& r : game::AdNetworksOf(w.engine).requests())
      if (r.rfind("imobile.show_fullscreen spot-in", 0) == 0) ++n;
    return n;
  };
  // The ranges fit a chance of percent + 1 in 100: -1 shows nothing, 99 shows all 2000, and 0
  // should show about 20, with 1 to 40 leaving room for luck.
  const std::pair<int, std::pair<int, int>> chances[] = {{-1, {0, 0}}, {0, {1, 40}}, {99, {2000, 2000}}};
  for (auto& [percent, range] : chances) {
    front->iMobileSetPercentage(percent);
    int before = shows();
    for (int i = 0; i < 2000; ++i) front->ShowiMobileSpotIn(i % 2);
    int n = shows() - before;
    EXPECT_GE(n, range.first) << percent;
    EXPECT_LE(n, range.second) << percent;
  }

  // No balance in this test is negative, so -1 means that the callback has not run.
  int got = -1;
  front->GetRewardPoint([&](int p) { got = p; });
  front->HandleGetCurrencyBalanceResponse("coins", 5);
  EXPECT_EQ(got, -1) << "not connected: nothing asked, nothing called";
  front->HandleOnConnectSuccess();
  front->GetRewardPoint([&](int p) { got = p; });
  front->HandleGetCurrencyBalanceResponse("coins", 0);
  EXPECT_EQ(got, -1) << "a balance of 0 calls nothing; the callback waits";
  front->HandleGetCurrencyBalanceResponse("coins", 7);
  EXPECT_EQ(got, 7);
  EXPECT_EQ(game::AdNetworksOf(w.engine).requests().back(), "offerwall.spend 7");
  // Set back to -1 so that a late call would be seen. The spend of 7 has no answer yet, and its
  // failure does not end the wait, so neither of these two callbacks gets the 3.
  got = -1;
  front->GetRewardPoint([&](int p) { got = p; });  // a spend is under way
  front->HandleSpendCurrencyResponseFailure("down");
  front->GetRewardPoint([&](int p) { got = p; });
  front->HandleGetCurrencyBalanceResponse("coins", 3);
  EXPECT_EQ(got, -1) << "a failed spend leaves the wait set";

  Ref<GameObject> dialog, back;
  w.engine.Build([&] {
    dialog.Reset(&w.engine.CreateObject("Dialog"));
    back.Reset(&w.engine.CreateObject("DialogBack"));
  });
  front->mDialogObj = dialog;
  front->mDialogBack = back;
  // Both start switched off, so the check after ShowDialog proves that it turned them on.
  dialog->SetActive(false);
  back->SetActive(false);
  front->ShowDialog();
  EXPECT_TRUE(dialog->activeSelf() && back->activeSelf());
  front->ClickDialog();
  w.StepSeconds(0.3);
  // A second click 0.3 seconds after the first must not disturb the closing: both objects are off
  // 0.6 seconds after the first click, and the last check, at 1.1 seconds, shows that nothing
  // brings them back.
  front->ClickDialog();
  w.StepSeconds(0.3);
  EXPECT_FALSE(dialog->activeSelf() || back->activeSelf());
  w.StepSeconds(0.5);
  EXPECT_FALSE(dialog->activeSelf() || back->activeSelf());
}
