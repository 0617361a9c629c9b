#include "menus/sprite_syutter.h"

#include "core/define.h"
#include "menus/transitions.h"

#include "platform/input.h"
#include "platform/prefab.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace game {

namespace {

constexpr float kPrepareWait = 0.1f;
constexpr float kLoadedWait = 0.5f;
constexpr float kPanelDepth = -100;

// Beyond the reference screen the panels reach this far out on every side: an
// output of another shape letterboxes the scene, and its bars must not show the load.
constexpr float kReach = platform::kReferenceWidth;

void SizePanel(platform::GameObject& panel, float side) {
  if (platform::GameObject* face = panel.FindChild("Face")) {
    if (auto* img = face->GetComponent<platform::UIImage>()) img->size = {platform::kReferenceWidth, SpriteSyutter::PANEL_HEIGHT};
    face->transform().setLocalPosition({0, side * SpriteSyutter::PANEL_HEIGHT / 2, 0});
  }
  if (platform::GameObject* reach = panel.FindChild("Reach")) {
    float h = SpriteSyutter::PANEL_HEIGHT + kReach;
    if (auto* img = reach->GetComponent<platform::UIImage>()) img->size = {platform::kReferenceWidth + 2 * kReach, h};
    reach->transform().setLocalPosition({0, side * h / 2, 0});
  }
}

}  // namespace

void SpriteSyutter::Awake() { KeepFirstCopy(); }

void SpriteSyutter::Start() {
  Slide = false;
  Speed = SPEED;
  IsSyatter = true;
}

void SpriteSyutter::LoadLevel(const std::string& scene) {
  // The preparation sets neither Slide nor Open, so a second request in that first
  // tenth of a second is refused by IsSyatter: it must not make a second overlay.
  // A fade under way is refused too: its scene would be replaced as it arrives.
  if (Open || Slide || TransitionRuns(engine())) return;
  IsSyatter = false;
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("transition", {{"kind", "shutter"}, {"scene", scene}});

  auto& e = engine();
  e.Build([&] {
    auto& canvas = e.CreateObject("CanvasII");
    canvas.AddComponent<platform::UILayer>().sortOrder = LAYER_ORDER;
    e.DontDestroyOnLoad(canvas);
    Canvas.Reset(&canvas);
    auto& panel = e.CreateObject("Panel", &canvas);
    // unseen, over the whole screen: nothing under the shutter takes a touch
    auto& cover = panel.AddComponent<platform::UIImage>(nullptr, platform::Vec2{platform::kReferenceWidth, platform::kReferenceHeight});
    cover.color = platform::Color{0, 0, 0, 0};
    cover.catchesTouches = true;
    auto& up = e.Instantiate(UpObj, std::nullopt, std::nullopt, &panel);
    auto& down = e.Instantiate(DownObj, std::nullopt, std::nullopt, &panel);
    up.transform().setLocalScale({1, 1, 1});
    down.transform().setLocalScale({1, 1, 1});
    up.transform().setLocalPosition({0, REST_HEIGHT, kPanelDepth});
    down.transform().setLocalPosition({0, -REST_HEIGHT, kPanelDepth});
    Up.Reset(&up);
    Down.Reset(&down);
  });
  StartRoutine("SizeSet", SizeSet());
  Scenename = scene;
}

platform::Routine SpriteSyutter::SizeSet() {
  co_await platform::Seconds{kPrepareWait};
  SizePanel(*Up, 1);
  SizePanel(*Down, -1);
  Slide = true;
}

platform::Routine SpriteSyutter::TimeSpace() {
  co_await platform::Seconds{kLoadedWait};
  Open = true;
}

void SpriteSyutter::Update() {
  // In the game scenes the space key is a keyboard player's fire key, so there it
  // does not leave for the player-count screen.
  if (engine().input().GetKeyDown("space") && engine().sceneName().rfind(Define::SCENE_GAME, 0) != 0) LoadLevel(Define::SCENE_STAGE_SELECT);
  float step = Speed * engine().time().deltaTime();
  if (Slide) {
    auto& up = Up->transform();
    auto& down = Down->transform();
    // whole steps, not clamped: the panels may end a little past the middle
    if (up.localPosition().y > 0 || down.localPosition().y < 0) {
      up.setLocalPosition(up.localPosition() + platform::Vec3{0, -step, 0});
      down.setLocalPosition(down.localPosition() + platform::Vec3{0, step, 0});
    } else {
      // a name the game does not ship is logged, and the shutter opens on this scene
      engine().LoadScene(Scenename);
      StartRoutine("TimeSpace", TimeSpace());
      Slide = false;
    }
  }
  if (Open) {
    auto& up = Up->transform();
    auto& down = Down->transform();
    if (up.localPosition().y < REST_HEIGHT || down.localPosition().y > -REST_HEIGHT) {
      up.setLocalPosition(up.localPosition() + platform::Vec3{0, step, 0});
      down.setLocalPosition(down.localPosition() + platform::Vec3{0, -step, 0});
    } else {
      engine().Destroy(*Canvas);
      Open = false;
      IsSyatter = true;
    }
  }
}

}  // namespace game
