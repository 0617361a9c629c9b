#include "content/menus.h"

#include <algorithm>
#include <filesystem>

#include "ads/ad_manager.h"
#include "audio/audio_manager.h"
#include "content/about.h"
#include "content/art/art.h"
#include "content/bot.h"
#include "content/game_scene.h"
#include "content/game_sounds.h"
#include "content/kit.h"
#include "content/sound/sound_bank.h"
#include "content/templates.h"
#include "core/define.h"
#include "core/game_manager.h"
#include "core/texts.h"
#include "menus/attract_mode.h"
#include "menus/fade_manager.h"
#include "menus/help_panel.h"
#include "menus/localization.h"
#include "menus/menu_animations.h"
#include "menus/menu_focus.h"
#include "menus/pause.h"
#include "menus/ratio_camera.h"
#include "menus/sprite_syutter.h"
#include "menus/title_buttons.h"
#include "menus/title_panels.h"
#include "shooting/new_fish.h"

namespace content {

using namespace platform;
using T = game::TextId;

namespace {

const char* const kBackgrounds[] = {"bg_morning", "bg_noon", "bg_sunset", "bg_night"};
// the title's row of round buttons, from the left
constexpr float kRowStart = -30, kRowStep = 110;
constexpr Vec2 kWide{300, 116};
// the standard banner's place on the reference screen
constexpr Vec2 kBannerSize{480, 75};
constexpr float kDemoErrorMs = 60;
// Timing of the title's round buttons: the first waits 0.9 and each later one 0.12 more, so the
// five start at 0.9, 1.02, 1.14, 1.26 and 1.38. The last value is handed to ButtonMove as its
// speed.
constexpr float kRowRiseDelay = 0.9f, kRowRiseGap = 0.12f, kRowRiseStep = 28;
// A constant, so each build of the title hands DemoPlayer the same seed.
constexpr uint64_t kDemoSeed = 7;


Prefab ShutterPanel(const char* name, const char* art) {
  return Prefab(name, [art](GameObject& o) {
    // the panel's colour past the picture's outer edge, over the bars of an output
    // taller or wider than the reference screen
    auto& reach = o.engine().CreateObject("Reach", &o);
    reach.AddComponent<UIImage>(nullptr, Vec2{0, 0}).color = Color::Hex(palette::kTeal);
    auto& face = o.engine().CreateObject("Face", &o);
    // no size until the shutter sizes it, so nothing shows while it prepares
    UiImage(face, art, {0, 0});
  });
}

GameObject& AdStrip(GameObject& layer, const char* name, Vec2 at) {
  auto& strip = UiObject(layer, name, at);
  strip.AddComponent<UIImage>(nullptr, kBannerSize).color = Color::Hex(0xC9CED6);
  auto& label = UiObject(strip, "Label", {0, 2});
  UiText(label, game::TextOf(layer.engine(), T::Ad), 30, TextAlign::Center, Lettering(0x5B6270, 0xC9CED6, 0));
  strip.SetActive(false);
  return strip;
}

// One explained rule of the help pages: a picture (built by `art`) over a line
// and a smaller second line, each kept to its own box in the item's third of the
// page (room for two lines of each, one under the other).
constexpr float kHelpColumn = 306;
void HelpItem(GameObject& page, const char* name, float x, const std::function<void(GameObject&)>& art,
              game::TextId line1, game::TextId note) {
  auto& item = UiObject(page, name, {x, 0});
  auto& pic = UiObject(item, "Picture", {0, 70});
  art(pic);
  auto& line = UiObject(item, "Line", {0, -62});
  LocalText(line, line1, 34, TextAlign::Center, Lettering(palette::kOrange)).box = {kHelpColumn, 76};
  auto& line2 = UiObject(item, "Line2", {0, -140});
  LocalText(line2, note, 25, TextAlign::Center, Lettering(palette::kOutline, palette::kCream, 0)).box = {kHelpColumn, 58};
}

// The two drawn help pages, shared by the title and the game scenes. The close and
// page buttons call `close` and the panel's own PageChange.
game::HelpPanel& BuildHelp(GameObject& layer, std::function<void()> close = {}) {
  auto& root = UiObject(layer, "HelpPanel", {0, 10});
  auto& help = root.AddComponent<game::HelpPanel>();
  Dim(root, 0.45f);
  auto& panel = UiObject(root, "HelpFrame", {0, 0});
  UiImage(panel, "panel_help", {1060, 640});
  auto& title = UiObject(panel, "HelpTitle", {0, 258});
  LocalText(title, T::HowToPlay, 52, TextAlign::Center, Lettering());

  auto& page1 = UiObject(panel, "HelpPage1", {0, -10});
  HelpItem(page1, "Swing", -320,
           [](GameObject& p) {
             Pic(p, "Arc", "swing_arc", {0, 20}, {200, 120});
             Pic(p, "Barrel", "turret_barrel", {0, 16}, {150, 50}, 60);
             Pic(p, "Base", "turret_base", {0, -40}, {130, 78});
           },
           T::HelpTiming, T::HelpTimingNote);
  HelpItem(page1, "Reload", 0,
           [](GameObject& p) {
             Pic(p, "Bullet", "bullet", {-30, 10}, {50, 80});
             auto& secs = UiObject(p, "Seconds", {40, 10});
             UiText(secs, game::TextOf(p.engine(), T::HelpReloadSeconds), 56, TextAlign::Center, Lettering(palette::kTeal));
           },
           T::HelpReload, T::HelpReloadNote);
  HelpItem(page1, "Combo", 320,
           [](GameObject& p) {
             const char* fish[] = {"fish_good_1_a", "fish_good_2_a", "fish_good_3_a"};
             const char* points[] = {"200", "250", "300"};
             for (int i = 0; i < 3; ++i) {
               Pic(p, fish[i], fish[i], {-80.0f + i * 80, -10.0f + i * 40}, {80, 50});
               auto& n = UiObject(p, points[i], {-80.0f + i * 80, 30.0f + i * 40});
               UiText(n, points[i], 24, TextAlign::Center, Lettering(palette::kYellow));
             }
             Pic(p, "Bullet", "bullet", {-130, -50}, {26, 42}, -40);
           },
           T::HelpCombo, T::HelpComboNote);

  auto& page2 = UiObject(panel, "HelpPage2", {0, -10});
  HelpItem(page2, "Poison", -320,
           [](GameObject& p) {
             Pic(p, "Puffer", "puffer_a", {0, 0}, {150, 128});
             Pic(p, "Never", "poison_mark", {0, 0}, {150, 150});
           },
           T::HelpPuffer, T::HelpPufferNote);
  HelpItem(page2, "Ufo", 0,
           [](GameObject& p) {
             Pic(p, "Ufo", "ufo", {0, 10}, {190, 104});
             auto& n = UiObject(p, "Points", {0, -55});
             UiText(n, "3000", 36, TextAlign::Center, Lettering(palette::kYellow));
           },
           T::HelpUfo, T::HelpUfoNote);
  HelpItem(page2, "Lives", 320,
           [](GameObject& p) {
             for (int i = 0; i < 3; ++i) Pic(p, "Cross", "cross", {-80.0f + i * 80, 0}, {70, 70});
           },
           T::HelpLives, T::HelpLivesNote);

  auto& counter = UiObject(panel, "PageNum", {0, -236});
  auto& num = UiText(counter, "1/2", 34, TextAlign::Center, Lettering(palette::kCream));
  Ref<game::HelpPanel> self(help);
  if (!close) close = [self] { self->Exit(); };
  auto& next = IconButton(panel, "HelpNext", {430, -250}, "icon_next", [self] { self->PageChange(); }, {96, 96});
  IconButton(panel, "HelpClose", {480, 262}, "icon_close", close, {90, 90});
  // Return turns the page (and closes the last) once the panel stands open; the back
  // key closes it where the scene's back key handler does
  RoundFocus(next, {96, 96});
  auto& keys = root.AddComponent<game::MenuFocus>();
  keys.Items = {Ref<GameObject>(next)};
  keys.Open = [self] { return self->IsDisplay && !self->SizeCHangeFlag; };
  help.Page = {Ref<GameObject>(page1), Ref<GameObject>(page2)};
  help.PageNum = Ref<UIText>(num);
  return help;
}

// The developer page: the picture-book flags filled or cleared, the old score keys
// cleared, and the frame counter. Reached by the gear button that --dev shows.
void BuildDevPage(Engine& e, GameObject& row) {
  auto [pageObj, panelObj] = DimmedPage(e, "DevCanvas", 30, "DevPage", "DevPanel", "DevTitle", T::Developer);
  GameObject& page = *pageObj;
  GameObject& panel = *panelObj;
  Ref<game::DebugButton> d(page.AddComponent<game::DebugButton>());
  MenuButton(panel, "Button_FishComp", {0, 110}, "button_teal", {380, 104}, T::AllFish, [d] { d->FishComp(); });
  MenuButton(panel, "Button_FishReset", {0, -5}, "button", {380, 104}, T::NoFish, [d] { d->FishReset(); });
  MenuButton(panel, "Button_HightScoreReset", {0, -120}, "button_red", {380, 104}, T::ClearKeys,
             [d] { d->HightScoreReset(); });
  auto& fps = UiObject(panel, "FPSViewer", {-200, -232});
  UiText(fps, game::TextOf(e, T::Fps), 30, TextAlign::Left, Lettering(palette::kTeal));
  fps.AddComponent<game::FPSViewer>();
  Ref<GameObject> p(page);
  IconButton(panel, "Button_DevClose", {250, -225}, "icon_close", [p] { p->SetActive(false); }, {90, 90});
  page.SetActive(false);
  IconButton(row, "Button_Dev", {kRowStart - kRowStep, 0}, "icon_dev", [p] { p->SetActive(true); }, {84, 84});
}

// A small panel over the title: a dim that takes every touch on the screen and a
// framed panel that pops open, with its heading along the top; hidden until opened.
game::TitlePanel& SmallPanel(GameObject& layer, const char* name, const char* art, Vec2 size, game::TextId heading,
                             float headSize) {
  auto& root = UiObject(layer, name, {0, 0});
  auto& panel = root.AddComponent<game::TitlePanel>();
  Dim(root, 0.55f);
  auto& frame = UiObject(root, std::string(name) + "Frame", {0, 0});
  UiImage(frame, art, size);
  auto& head = UiObject(frame, "Heading", {0, size.y / 2 - 62});
  LocalText(head, heading, headSize, TextAlign::Center, Lettering());
  panel.Frame = Ref<GameObject>(frame);
  root.SetActive(false);
  return panel;
}

// One line of the About page, in the language of the moment (the title is built
// again when it changes); a long one (a deep folder) is set smaller to fit.
void AboutLine(GameObject& frame, const std::string& name, float y, const std::string& text, float size,
               unsigned colour, float width) {
  auto& o = UiObject(frame, name, {0, y});
  // a rough measure of the lettering: a Latin letter is about half its size wide, a
  // Japanese one its size
  auto measure = [size](const std::string& t) {
    float w = 0;
    for (size_t i = 0; i < t.size();) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      w += (n >= 3 ? 1.0f : 0.56f) * size;
      i += n;
    }
    return w;
  };
  float wide = measure(text);
  float fit = wide > width ? size * width / wide : size;
  UiText(o, text, fit, TextAlign::Center, Lettering(colour, palette::kOutline, colour == palette::kCream ? 0.1f : 0.12f));
}

// What the desktop's maker's-page button opens: the version, the licences of the
// game, its libraries and its font, where the records are kept, and the project's
// address when the build has one.
game::TitlePanel& BuildAboutPanel(Engine& e, GameObject& layer) {
  constexpr Vec2 kSize{1000, 640};
  auto& panel = SmallPanel(layer, "AboutPanel", "panel_help", kSize, T::About, 46);
  GameObject& frame = *panel.Frame;
  const AboutFacts facts = BuildFacts();
  auto text = [&e](game::TextId id) { return std::string(game::TextOf(e, id)); };
  std::string records = text(T::AboutNoRecords);
  if (!e.store().path().empty() && e.store().keeping()) {
    std::error_code ec;
    std::filesystem::path where = std::filesystem::absolute(e.store().path(), ec);
    records = (ec ? std::filesystem::path(e.store().path()) : where.lexically_normal()).string();
  }
  struct Line {
    const char* name;
    std::string text;
    float size;
    unsigned colour;
  };
  std::vector<Line> lines = {
      {"Version", text(T::AboutVersion) + facts.version, 34, palette::kYellow},
      {"Licence", text(T::AboutGameLicence), 28, palette::kCream},
      {"Sdl", text(T::AboutSdlLicence), 28, palette::kCream},
      {"Libraries", text(T::AboutLibraryLicences), 28, palette::kCream},
      {"FreeType", text(T::AboutFreeTypeLicence), 28, palette::kCream},
      {"Font", text(T::AboutFontLicence), 28, palette::kCream},
      {"Texts", text(T::AboutLicenceTexts) + facts.licences, 25, palette::kCream},
      {"RecordsHead", text(T::AboutRecords), 30, palette::kTeal},
      {"Records", records, 25, palette::kCream},
  };
  if (!facts.homepage.empty()) lines.push_back({"Homepage", text(T::AboutHomepage) + facts.homepage, 24, palette::kYellow});
  float y = 175;
  for (const Line& l : lines) {
    AboutLine(frame, l.name, y, l.text, l.size, l.colour, kSize.x - 120);
    y -= l.name == std::string("Version") || l.name == std::string("Texts") ? 54 : 46;
  }
  Ref<game::TitlePanel> self(panel);
  auto& close = IconButton(frame, "Button_AboutClose", {450, 262}, "icon_close", [&e, self] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    self->Exit();
  }, {90, 90});
  // Return closes it (the back key too, by the title's BackManager)
  RoundFocus(close, {90, 90});
  auto& keys = panel.gameObject().AddComponent<game::MenuFocus>();
  keys.Items = {Ref<GameObject>(close)};
  keys.Open = [self] { return self->Ready(); };
  return panel;
}

// The back key on a desktop's title: quit, or stay (the default).
game::TitlePanel& BuildQuitPanel(GameObject& layer, Ref<game::SceneJump> jump) {
  constexpr Vec2 kSize{600, 380}, kButton{220, 100};
  auto& panel = SmallPanel(layer, "QuitPanel", "panel_menu", kSize, T::Quit, 46);
  GameObject& frame = *panel.Frame;
  auto& yes = MenuButton(frame, "Button_QuitYes", {-130, -50}, "button_red", kButton, T::Yes,
                         [jump] { jump->Button_QuitYes(); });
  auto& no = MenuButton(frame, "Button_QuitNo", {130, -50}, "button_teal", kButton, T::No,
                        [jump] { jump->Button_QuitNo(); });
  auto& keys = panel.gameObject().AddComponent<game::MenuFocus>();
  for (auto* b : {&yes, &no}) {
    WideFocus(*b, kButton);
    keys.Items.emplace_back(*b);
  }
  keys.Default = 1;
  Ref<game::TitlePanel> self(panel);
  keys.Open = [self] { return self->Ready(); };
  return panel;
}

// English or Japanese, the one in use lit: a press turns every text to the other.
GameObject& LanguageButton(GameObject& canvas, Engine& e, Ref<game::SceneJump> jump) {
  constexpr Vec2 kSize{250, 80};
  auto& o = UiObject(canvas, "Button_Language", {-535, 318});
  ArtButton(o, "button_purple", kSize, [jump] { jump->Button_Language(); });
  const bool en = game::Define::IsEnglishLanguage(e);
  auto word = [&o](const char* name, const std::string& text, float x, bool lit) {
    auto& w = UiObject(o, name, {x, 6});
    auto& t = UiText(w, text, 28, TextAlign::Center, Lettering(lit ? palette::kYellow : palette::kCream));
    t.alpha = lit ? 1 : 0.6f;
  };
  word("English", game::TextOf(e, T::English), -55, en);
  word("Slash", "/", 10, false);
  word("Japanese", game::TextOf(e, T::Japanese), 62, !en);
  WideFocus(o, kSize);
  return o;
}

}  // namespace

void Backdrop(Engine& e) {
  auto& cam = MainCamera(e);
  cam.clearColor = Color::Hex(0x9ED8F0);
  cam.clearEachFrame = false;  // the background covers the view

  auto& bg = e.CreateObject("BackGround");
  bg.transform().setLocalPosition({0, 0, 50});
  int zone = 0;
  if (auto* gm = e.FindObjectOfType<game::GameManager>()) zone = gm->TimeZone;
  AddSprite(bg, kBackgrounds[zone & 3], {20.02f, 11.25f}, order::kBackground);
}

void BuildPersistent(Engine& e, const Settings& settings) {
  auto& gmObj = e.CreateObject("GameManager");
  auto& gm = gmObj.AddComponent<game::GameManager>();
  gm.Type = "Type1A";
  if (settings.modeGiven) gm.PlayMode = settings.mode;

  auto& amObj = e.CreateObject("AudioManager");
  auto& am = amObj.AddComponent<game::AudioManager>();
  // GameClips holds one clip per recipe, in the recipes' order: the table says which is music
  const auto& clips = GameClips(e);
  const auto recipes = SoundNames();
  for (size_t i = 0; i < clips.size() && i < recipes.size(); ++i)
    (recipes[i].music ? am.BGMList : am.SEList).push_back(clips[i]);

  e.CreateObject("FadeManager").AddComponent<game::FadeManager>();
  auto& shutter = e.CreateObject("SpriteSyutter").AddComponent<game::SpriteSyutter>();
  shutter.UpObj = ShutterPanel("ShutterUp", "shutter_up");
  shutter.DownObj = ShutterPanel("ShutterDown", "shutter_down");

  // A later copy destroys its whole object at creation, strips and all.
  auto& adObj = e.CreateObject("AdManager");
  auto& ads = adObj.AddComponent<game::AdManager>();
  ads.I_MOBILE_PUBLISHER_ID = "quilbery-publisher";
  ads.I_MOBILE_MEDIA_ID = "quilbery-media";
  ads.I_MOBILE_SPOT_IN_ID_0 = "spot-in-0";
  ads.I_MOBILE_SPOT_IN_ID_1 = "spot-in-1";
  ads.I_MOBILE_SPOT_BANNER_BOTTOM_ID = "spot-banner-bottom";
  ads.I_MOBILE_SPOT_BANNER_BOTTOM_LEFT_ID = "spot-banner-bottom-left";
  ads.I_MOBILE_TEXTPOPUP_ID = "spot-text-popup";
  ads.I_MOBILE_PERCENTAGE = 30;
  ads.ADMOB_AD_BOTTOM_ID = "admob-banner-bottom";
  ads.ADMOB_AD_BOTTOM_LEFT_ID = "admob-banner-bottom-left";
  auto& strips = Layer(e, "AdStrips", game::SpriteSyutter::LAYER_ORDER - 10, &adObj);
  float y = -kReferenceHeight / 2 + kBannerSize.y / 2;
  ads.StripBottomLeft = Ref<GameObject>(AdStrip(strips, "BannerBottomLeft", {-kReferenceWidth / 2 + kBannerSize.x / 2, y}));
  ads.StripBottom = Ref<GameObject>(AdStrip(strips, "BannerBottom", {0, y}));
  game::AdNetworksOf(e).drawPlaceholders = settings.showAds;
}

void BuildTitleScene(Engine& e, const Settings& settings) {
  GameTemplates t = MakeGameTemplates(e);
  BuildPersistent(e, settings);
  Backdrop(e);

  // the title drops into place over the dunes
  auto& title = e.CreateObject("TitleText");
  title.transform().setLocalPosition({-3.6f, 2.3f, -2});
  AddLettering(title, game::TextOf(e, T::GameName), 2.4f, order::kTexts, Lettering(palette::kYellow, palette::kOutline, 0.14f));
  auto& sub = e.CreateObject("TitleSub", &title);
  sub.transform().setLocalPosition({0, -1.55f, 0});
  LocalLettering(sub, T::TitleSub, 0.62f, order::kTexts, Lettering());

  auto& figures = e.CreateObject("StartCharaIns");
  auto& ins = figures.AddComponent<game::StartCharaIns>();
  ins.Insect = t.insects;
  ins.TimeInterval = 2.5f;

  auto& music = e.CreateObject("StartBgm").AddComponent<game::StartBgm>();
  music.BGMname = "Title_BGM";
  music.Ambience = true;

  auto& canvas = Layer(e, "TitleCanvas", 0);
  auto& jumpObj = e.CreateObject("SceneJump");
  auto& jump = jumpObj.AddComponent<game::SceneJump>();
  Ref<game::SceneJump> j(jump);

  auto& menu = UiObject(canvas, "Menu", {380, 0});
  auto& normal = MenuButton(menu, "Button_GAME", {0, 150}, "button_teal", kWide, T::Normal,
                            [j] { j->Button_GAME(); });
  auto& hard = MenuButton(menu, "Button_GAMEHARD", {0, 20}, "button_red", kWide, T::Hard,
                          [j] { j->Button_GAMEHARD(); });
  auto& special = MenuButton(menu, "Button_GAMESPECIAL", {0, -110}, "button_purple", kWide, T::Special,
                             [j] { j->Button_GAMESPECIAL(); });

  // the arrows pick a mode, Return starts it
  auto& focus = menu.AddComponent<game::MenuFocus>();
  for (auto* button : {&normal, &hard, &special}) {
    WideFocus(*button, kWide);
    focus.Row.push_back(static_cast<int>(focus.Items.size()));
    focus.Items.emplace_back(*button);
  }

  auto& book = e.CreateObject("StageType").AddComponent<game::StageType>();
  Ref<game::StageType> b(book);
  // the row ends under the modes' right edge: a panel opened over the title (help, About)
  // covers it whole, where the last button stood out past a panel's corner
  auto& row = UiObject(canvas, "Buttons", {0, -285});
  IconButton(row, "Button_Help", {kRowStart, 0}, "icon_help", [j] { j->Button_Help(); });
  IconButton(row, "Button_SocialConnect", {kRowStart + kRowStep, 0}, "icon_share", [j] { j->Button_SocialConnect(); });
  IconButton(row, "Button_Picturebook", {kRowStart + 2 * kRowStep, 0}, "icon_book", [b] { b->Collect(); });
  // the same request as the keyboard's space key, for a player with only a touch screen
  IconButton(row, "Button_Players", {kRowStart + 3 * kRowStep, 0}, "icon_players", [&e] {
    game::AudioManager::Instance(e)->PlaySE("touch");
    game::SpriteSyutter::Instance(e)->LoadLevel(game::Define::SCENE_STAGE_SELECT);
  });
  IconButton(row, "Button_Moravi", {kRowStart + 4 * kRowStep, 0}, "icon_store", [j] { j->Button_Moravi(); });
  // the round buttons rise into place one after another once the menu has flown in;
  // the arrows reach them below the modes
  float delay = kRowRiseDelay;
  for (auto* button : row.children()) {
    RoundFocus(*button, kRoundButton);
    focus.Row.push_back(3);
    focus.Items.emplace_back(*button);
    auto& rise = button->AddComponent<game::ButtonMove>();
    rise.Pos_Y = 0;
    rise.Speed = kRowRiseStep;
    rise.TimeInterval = delay;
    delay += kRowRiseGap;
  }
  jump.ShareNotice = Ref<GameObject>(Notice(canvas, "ShareNotice", T::Copied));

  auto& anim = canvas.AddComponent<game::TitleAnimetion>();
  anim.MoveObj = {Ref<GameObject>(normal), Ref<GameObject>(hard), Ref<GameObject>(special)};
  anim.TitleText = Ref<GameObject>(title);

  auto& helpLayer = Layer(e, "HelpCanvas", 20);
  auto& help = BuildHelp(helpLayer);
  jump.HpSc = Ref<game::HelpPanel>(help);

  // the language button, top left, above the modes for the arrows
  auto& language = LanguageButton(canvas, e, j);
  focus.Row.push_back(-1);
  focus.Items.emplace_back(language);
  auto& turn = e.ClassState<game::LanguageTurn>();
  // the title made again in the other language keeps the focus on the button
  if (turn.justChanged) focus.Default = static_cast<int>(focus.Items.size()) - 1;
  turn.justChanged = false;

  // the desktop's small panels: About (the maker's-page button) and the question
  // before quitting (the back key)
  auto& panelLayer = Layer(e, "PanelCanvas", 25);
  Ref<game::TitlePanel> about(BuildAboutPanel(e, panelLayer)), quit(BuildQuitPanel(panelLayer, j));
  jump.AboutSc = about;
  jump.QuitSc = quit;

  auto& back = e.CreateObject("BackManager").AddComponent<game::BackManager>();
  back.HpSc = Ref<game::HelpPanel>(help);
  back.Panels = {about, quit};
  back.QuitSc = quit;
  // the help panel and the small panels take the keys while they are up
  focus.Open = [h = Ref<game::HelpPanel>(help), about, quit] {
    return !h->IsDisplay && !about->IsDisplay && !quit->IsDisplay;
  };

  // left alone, the title plays a demo with a player who misses now and then
  auto& attract = e.CreateObject("AttractMode").AddComponent<game::AttractMode>();
  attract.Demo = DemoPlayer(kDemoErrorMs, kDemoSeed);
  attract.Panels = {about, quit};

  if (settings.dev) BuildDevPage(e, row);
}

void BuildGameMenus(Engine& e, const GameMenuParts& parts) {
  // the result's buttons: retry fades now, and the menu button goes to the title
  auto& resultButtons = parts.result->AddComponent<game::ResultButton>();
  Ref<game::ResultButton> rb(resultButtons);
  if (parts.retryButton)
    if (auto* btn = parts.retryButton->GetComponent<UIButton>()) btn->onClick = [rb] { rb->Retry(); };
  // the menu button takes the place beside retry, mirrored, at retry's size
  GameObject* retry = parts.retryButton;
  GameObject& row = retry && retry->parent() ? *retry->parent() : *parts.result;
  Vec3 at = retry ? retry->transform().localPosition() : Vec3{170, -300, 0};
  Vec2 size = retry && retry->GetComponent<UIImage>() ? retry->GetComponent<UIImage>()->size : Vec2{260, 100};
  auto& menuBtn = UiObject(row, "MenuButton", {-at.x, at.y});
  ArtButton(menuBtn, "button_teal", size, [rb] { rb->Menu(); });
  auto& menuText = UiObject(menuBtn, "MenuText", {0, size.y * 0.06f});
  LocalText(menuText, T::Menu, size.y * 0.36f, TextAlign::Center, Lettering());
  // Left and Right pick, Return (RETRY first) presses: only once the result has stood
  // a moment, and only a press after a rest, so a fire key still hammered as the game
  // ends skips nothing
  auto& resultKeys = parts.result->AddComponent<game::MenuFocus>();
  WideFocus(menuBtn, size);
  resultKeys.Items.emplace_back(menuBtn);
  if (retry) {
    WideFocus(*retry, size);
    resultKeys.Items.emplace_back(*retry);
    resultKeys.Default = 1;
  }
  resultKeys.Delay = kResultKeysDelay;
  resultKeys.Quiet = kResultKeysQuiet;
  resultKeys.Open = [&e] { return game::GameManager::Instance(e)->PlayState == game::State::RESULT; };

  // the pause menu comes first: its sound toggle starts with the scene, before the
  // pause button hides the menu
  auto& layerObj = Layer(e, "PauseCanvas", 15);
  auto& pose = UiObject(layerObj, "Pose", {0, 0});
  auto& actions = pose.AddComponent<game::ButtonAction>();
  Ref<game::ButtonAction> a(actions);
  Dim(pose, 0.5f);
  auto& panel = TitledPanel(pose, "PosePanel", {0, 10}, "PoseTitle", T::Pause, 52);
  constexpr Vec2 kPoseButton{340, 110};
  auto& resume = MenuButton(panel, "Button_Resume", {0, 100}, "button_teal", kPoseButton, T::Resume,
                            [a] { a->GameReStart(); });
  auto& again = MenuButton(panel, "Button_Retry", {0, -20}, "button", kPoseButton, T::PauseRetry, [a] { a->Retry(); });
  auto& toTitle = MenuButton(panel, "Button_Title", {0, -140}, "button_red", kPoseButton, T::ToTitle,
                             [a] { a->StageSelectJump(); });
  IconButton(panel, "Button_PoseHelp", {-230, -225}, "icon_help", [a] { a->Help(); }, {96, 96});
  auto& poseHelp = *panel.FindChild("Button_PoseHelp");
  auto& vol = IconButton(panel, "Button_Sound", {230, -225}, "icon_sound_on", [a] { a->BGMVol(); }, {96, 96});
  // the toggle shows its state on its own face: the icon sits in the pictures
  vol.FindChild("Icon")->SetActive(false);
  actions.VolObj = Ref<GameObject>(vol);
  actions.volSp = {e.assets().Svg("sound_off_button"), e.assets().Svg("sound_on_button")};
  actions.onvolSp = {e.assets().Svg("sound_off_button_pressed"), e.assets().Svg("sound_on_button_pressed")};

  auto& helpLayer = Layer(e, "HelpCanvas", 20);
  auto& help = BuildHelp(helpLayer, [a] { a->HelpClose(); });
  actions.HpSc = Ref<game::HelpPanel>(help);

  // Up and Down go through the menu, RESUME first, down to the help and sound buttons
  // below it; the help panel takes the keys while it is up
  auto& poseKeys = pose.AddComponent<game::MenuFocus>();
  for (auto* b : {&resume, &again, &toTitle}) {
    WideFocus(*b, kPoseButton);
    poseKeys.Row.push_back(static_cast<int>(poseKeys.Items.size()));
    poseKeys.Items.emplace_back(*b);
  }
  for (auto* b : {&poseHelp, &vol}) {
    RoundFocus(*b, {96, 96});
    poseKeys.Row.push_back(3);
    poseKeys.Items.emplace_back(*b);
  }
  poseKeys.Open = [&e, h = Ref<game::HelpPanel>(help)] {
    return game::GameManager::Instance(e)->PlayState == game::State::PAUSE && !h->IsDisplay;
  };

  auto& hud = Layer(e, "GameButtons", 5);
  // a fish hit for the first time goes into the book, and a notice says which
  if (parts.book) {
    auto& notice = UiObject(hud, "NewFishNotice", {0, 236});
    UiImage(notice, "score_plate", {560, 80});
    auto& noticeLine = UiObject(notice, "Text", {0, 2});
    auto& noticeText = UiText(noticeLine, "", 30, TextAlign::Center, Lettering(palette::kYellow));
    auto& book = e.CreateObject("NewFish").AddComponent<game::NewFish>();
    for (const FishEntry& f : FishCatalogue()) book.Names.push_back({f.number, f.en, f.ja});
    book.Notice = Ref<GameObject>(notice);
    book.NoticeText = Ref<UIText>(noticeText);
  }
  auto& pauseBtn = IconButton(hud, "Button_Pause", parts.pauseAt, "icon_pause", {}, {84, 84});
  auto& pause = pauseBtn.AddComponent<game::Pause>();
  Ref<game::Pause> p(pause);
  pauseBtn.GetComponent<UIButton>()->onClick = [p] { p->PousePuss(); };
  pause.Pose = Ref<GameObject>(pose);
  pause.StartText = Ref<GameObject>(e.Find("Text_Start"));

  auto& conductor = e.CreateObject("GameConductor").AddComponent<game::GameConductor>();
  conductor.PauseSc = p;
  conductor.ButtonActSc = a;
  conductor.ReButtonSc = rb;

  // a group per layout index, switched by the layout name; each scene builds its
  // own layout whole, so the groups stand empty
  auto& layout = e.CreateObject("TypeChange");
  auto& types = layout.AddComponent<game::TypeChange>();
  types.Cyling.clear();
  types.UIButton.clear();
  for (const char* name : {"Type1A", "Type2A", "Type2BVS", "Type4VS"}) {
    types.Cyling.emplace_back(e.CreateObject(std::string("Layout_") + name, &layout));
    types.UIButton.emplace_back(e.CreateObject(std::string("Buttons_") + name, &layout));
  }
}

}  // namespace content
