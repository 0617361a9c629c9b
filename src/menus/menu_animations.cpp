/*
 * Moves, scales and fades the elements of the title and the menus. The title's pieces are set off
 * their places and tweened back, while swimming figures are spawned on a timer, then steer
 * themselves until they pass an edge and are destroyed. The small animators set a starting state
 * in Start or OnEnable and step it afterwards; some remove themselves or their object when done.
 * Apart from ButtonMove's fixed step, motion in Update is scaled by the frame time of the game
 * clock.
 */
#include "menus/menu_animations.h"

#include <cmath>

#include "ads/ad_manager.h"
#include "enemies/enemy_move.h"
#include "platform/animator.h"
#include "platform/easing.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

namespace {

struct Shared {
  bool textAdFlg = false;
};

// moves toward a target by at most a step, never past it
platform::Vec3 Toward(platform::Vec3 from, platform::Vec3 to, float step) {
  platform::Vec3 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The last step returns the target itself, not a sum, so a caller may test for arrival with an
  // exact comparison, as ButtonMove does.
  if (len <= step || len == 0) return to;
  return from + d * (step / len);
}

}  // namespace

void TitleAnimetion::Start() {
  // Both resting places are read before anything is shifted, because the tweens below end at them.
  Pos_x = MoveObj.at(0)->transform().localPosition().x;
  TitlePosy = TitleText->transform().position().y;
  for (auto& o : MoveObj) {
    auto p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x + MENU_SHIFT, p.y, p.z});
  }
  auto& tw = engine().tweens();
  // all three land at the first one's x; any beyond the third stay off screen
  for (int i = 0; i < 3; ++i) {
    platform::TweenOptions opt;
    // The starts are staggered at 0, 0.3 and 0.6 seconds. The at() calls throw if fewer than three
    // objects are set.
    opt.delay = MENU_DELAY * i;
    opt.space = platform::TweenSpace::Local;
    tw.MoveX(*MoveObj.at(i), Pos_x, 1, platform::Ease::OutBack, opt);
  }
  auto p = TitleText->transform().position();
  TitleText->transform().setPosition({p.x, p.y + TITLE_RAISE, p.z});
  platform::TweenOptions opt;
  opt.delay = TITLE_DELAY;
  tw.MoveY(*TitleText, TitlePosy, 1, platform::Ease::OutBack, opt);
}

bool StartCharaIns::textAdFlg(platform::Engine& e) { return e.ClassState<Shared>().textAdFlg; }

void StartCharaIns::Start() {
  TimeCounter = TimeInterval;  // the first figure comes on the first frame
  auto ads = AdManager::Instance(engine());
  ads->ShowBanner(BANNER_POS::BOTTOM_LEFT, true);
  ads->ShowBanner(BANNER_POS::BOTTOM, false);
  auto& shared = engine().ClassState<Shared>();
  if (!shared.textAdFlg) {
    ads->ShowiMobileTextPopUp(0);
    shared.textAdFlg = true;
  }
}

void StartCharaIns::Update() {
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter <= TimeInterval) return;
  int spawned = 0;
  // The bound is rolled again after each spawn: with one figure out, a 2 brings a second and a 1
  // stops; with two out, either roll stops.
  do {
    Spawn();
    ++spawned;
  } while (spawned < engine().random().Range(1, 2));
  TimeCounter = 0;
}

void StartCharaIns::Spawn() {
  auto& rnd = engine().random();
  const platform::Prefab& kind = Insect.at(rnd.Range(0, static_cast<int>(Insect.size()) - 1));
  int side = rnd.Range(0, 1);
  float x = side == 0 ? 10.0f : -10.0f;
  float y = rnd.Range(0.0f, 4.0f);
  float z = rnd.Range(0.1f, 0.5f);
  float turn = side == 0 ? 1.0f : 180.0f;
  auto& o = engine().Instantiate(kind, platform::Vec3{x, y, z}, platform::Vec3{0, turn, 0});
  auto& swim = o.AddComponent<StartCharaMove>();
  swim.CharaMove = side;
  // the figure only swims: its enemy flight goes
  if (auto* flight = o.GetComponent<EnemyMove>()) {
    // The rate of the up and down swing is taken over before the component that holds it goes;
    // without an EnemyMove it stays 1.
    swim.Up = flight->Up;
    engine().Destroy(*flight);
  }
}

void StartCharaMove::Start() {
  Speed = engine().random().Range(1.0f, 3.0f);
  Anime.Reset(gameObject().GetComponent<platform::Animator>());
  if (auto* a = Anime.get(); a && !a->enabled()) a->setEnabled(true);
}

void StartCharaMove::Update() {
  float dt = engine().time().deltaTime();
  Rad += Up * dt;
  float r = engine().random().Range(1.0f, 3.0f);
  platform::Vec3 step{Speed * dt, std::sin(Rad) / r * dt, 0};
  auto& t = transform();
  // Subtracting the whole step also turns the vertical part round, so a figure going left swings
  // opposite to one going right at the same Rad.
  if (CharaMove != 0) t.setPosition(t.position() + step);
  else t.setPosition(t.position() - step);
  float x = t.position().x;
  // Only the edge a figure swims toward counts. One spawned at 10 and heading left covers 21 units
  // before it goes, which takes 7 seconds at speed 3 and 21 at speed 1.
  if ((CharaMove != 0 && x > EDGE) || (CharaMove == 0 && x < -EDGE)) engine().Destroy(gameObject());
}

void StartCharaMove::OnTouchDown() {
  bool wasRight = CharaMove != 0;
  CharaMove = wasRight ? 0 : 1;
  transform().setLocalEulerAngles(wasRight ? platform::Vec3{0, 0, 0} : platform::Vec3{0, 180, 0});
}

void ButtonMove::Start() {
  auto p = transform().localPosition();
  transform().setLocalPosition({p.x, Pos_Y - DROP, 0});
}

void ButtonMove::Update() {
  TimeCounter += engine().time().deltaTime();
  if (TimeCounter <= TimeInterval) return;
  auto p = transform().localPosition();
  // per frame on purpose, not scaled by the frame time
  p = Toward(p, {p.x, Pos_Y, 0}, Speed);
  transform().setLocalPosition(p);
  // Only this component goes; the button stays. With the default Speed of 10, the drop of 500
  // takes about 50 frames.
  if (p.y == Pos_Y) engine().Destroy(*this);
}

void PanelMove::OnEnable() {
  // Learnt once, since a later enable may find the panel in the middle of its slide; all zeros
  // stands for not learnt yet.
  if (StartPos == platform::Vec3{}) StartPos = transform().position();
  if (MovePatttern == 1) transform().setPosition({StartPos.x + Interval, StartPos.y, 0});
  else transform().setPosition({StartPos.x, StartPos.y + (Up ? Interval : -Interval), 0});
}

void PanelMove::Update() {
  transform().setPosition(Toward(transform().position(), StartPos, Speed * engine().time().deltaTime()));
}

void PanelSize::OnEnable() { Size = 0; }
void PanelSize::Start() { Speed = 1; }

void PanelSize::Update() {
  // The scale is applied before Size grows, so the first frame shows nothing, and the final scale
  // may pass MaxSiza by less than one frame's growth.
  transform().setLocalScale({Size, Size, 1});
  if (transform().localScale().x < MaxSiza) Size += Speed * engine().time().deltaTime();
  else engine().Destroy(*this);
}

void EffectSize::Start() {
  transform().setLocalScale({0, 0, 1});
  Alpha = 0.5f;
}

void EffectSize::Update() {
  float dt = engine().time().deltaTime();
  // With the default values it takes about 1.5 seconds to reach the end scale, and alpha falls
  // from 0.5 to about 0.05 by then.
  if (transform().localScale().x < END_SCALE) {
    transform().setLocalScale(transform().localScale() + platform::Vec3{SizeUp, SizeUp, 0} * dt);
    Alpha -= FadeSpeed * dt;
  } else {
    engine().Destroy(gameObject());
  }
  MainSprite->color = platform::Color::White(Alpha);
}

void CrownSize::OnEnable() { transform().setLocalScale({0, 0, 1}); }

void CrownSize::Update() {
  if (transform().localScale().x < 1)
    transform().setLocalScale(transform().localScale() + platform::Vec3{GROWTH, GROWTH, 0} * engine().time().deltaTime());
}

void FadeIn::Start() {
  MyImage->color = platform::Color::White(0);
  StartRoutine("ImageFadein", ImageFadein());
}

platform::Routine FadeIn::ImageFadein() {
  co_await platform::Seconds{TimeInterval};
  float alpha = 0;
  // The last pass carries alpha just above 1 before the loop ends, so the image does not stop
  // short of opaque.
  while (alpha <= 1) {
    alpha += engine().time().deltaTime() * SPEED;
    MyImage->color = platform::Color::White(alpha);
    co_await platform::NextFrame{};
  }
}

}  // namespace game
