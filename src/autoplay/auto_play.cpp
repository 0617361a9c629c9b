#include "autoplay/auto_play.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/define.h"
#include "core/game_manager.h"
#include "enemies/enemy_ins.h"
#include "enemies/enemy_move.h"
#include "enemies/ufo_move.h"
#include "shooting/bullet_move.h"
#include "shooting/button_puss.h"
#include "shooting/laser_ins.h"
#include "shooting/point.h"
#include "shooting/syringe_rote.h"

namespace game {

namespace {

constexpr int kTouchIdCount = 64;
constexpr long kSearchEvery = 15;  // frames between looks for turrets when there are none
// A target counts as met only when the boxes overlap well; the poison enemy is kept
// clear of by a margin. Both allow for the drop's box being upright or turned.
constexpr float kHitShrink = 0.8f;
constexpr float kPoisonMargin = 0.35f;
constexpr float kFlightLimitX = 12;    // nothing to meet beyond this
constexpr float kClaimSeconds = 1.2f;  // a drop in flight keeps its target this long
constexpr float kErrorPlanSpread = 3;  // plan this many standard deviations ahead
constexpr double kTwoPi = 6.283185307179586;
constexpr float kWaveReach = 1;        // a coming poison enemy's margin for its size

platform::Vec2 Rotate(platform::Vec2 v, float degrees) {
  const float a = degrees * platform::kDegToRad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

platform::Vec2 HalfExtents(platform::GameObject& o) {
  auto* c = o.GetComponent<platform::Collider2D>();
  if (!c) return {0.4f, 0.4f};
  platform::Vec3 s = o.transform().lossyScale();
  if (c->shape == platform::Collider2D::Shape::Circle) return {c->size.x * std::fabs(s.x), c->size.x * std::fabs(s.y)};
  return {c->size.x * std::fabs(s.x) / 2, c->size.y * std::fabs(s.y) / 2};
}

platform::Vec2 ColliderCentre(platform::GameObject& o) {
  platform::Vec2 p = o.transform().position().xy();
  if (auto* c = o.GetComponent<platform::Collider2D>()) p = p + c->offset;
  return p;
}

}  // namespace

void AutoPlay::Awake() { random_.Seed(Seed); }

void AutoPlay::OnDisable() {
  // a finger left down would hold a touch for ever
  for (int id : releaseNext_) engine().input().Queue({platform::InputEvent::Kind::Up, id, {}, {}});
  releaseNext_.clear();
  for (auto& t : turrets_) t.tapAt = -1;
}

float AutoPlay::DrawErrorSeconds() {
  if (ErrorMs <= 0) return 0;
  // Box-Muller on our own uniform draws: the same seed gives the same errors with any
  // standard library
  const double u1 = std::max(1e-9, static_cast<double>(random_.Value()));
  const double u2 = random_.Value();
  return static_cast<float>(std::sqrt(-2 * std::log(u1)) * std::cos(kTwoPi * u2) * ErrorMs / 1000);
}

void AutoPlay::Tap(platform::Vec2 screen, int id) {
  engine().input().Queue({platform::InputEvent::Kind::Down, id, screen, {}});
  releaseNext_.push_back(id);
}

void AutoPlay::FindTurrets() {
  turrets_.clear();
  engine().ForEachObjectOfType<ButtonPuss>([this](ButtonPuss& area) {
    if (!area.gameObject().CompareTag(Define::SHOT_AREA)) return;
    if (!Seat.empty() && area.gameObject().name() != Seat) return;
    LaserIns* laser = area.LaserInsSc.get();
    if (!laser) return;
    Turret t;
    t.area = area;
    t.laser = *laser;
    t.swing = laser->SyRoteSc;
    if (!t.swing) t.swing = laser->gameObject().GetComponent<SyringeRote>();
    t.muzzle = laser->FiringPos;
    if (t.swing && t.muzzle) turrets_.push_back(std::move(t));
  });
}

void AutoPlay::Update() {
  auto& in = engine().input();
  for (int id : releaseNext_) in.Queue({platform::InputEvent::Kind::Up, id, {}, {}});
  releaseNext_.clear();

  if (!gm_) gm_ = engine().FindObjectOfType<GameManager>();
  if (!gm_) return;
  GameManager& gm = *gm_;

  bool lost = turrets_.empty();
  for (auto& t : turrets_)
    if (!t.area || !t.laser || !t.swing || !t.muzzle) lost = true;
  if (lost) {
    if (!turrets_.empty()) {
      // the scene went (a retry reloads it): the next one is a new game
      turrets_.clear();
      gameSeen_ = endReported_ = retried_ = false;
      resultAt_ = -1;
    }
    if (engine().time().frameCount() < nextSearch_) return;
    nextSearch_ = engine().time().frameCount() + kSearchEvery;
    FindTurrets();
    if (turrets_.empty()) return;
  }

  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;  // paused: nothing moves, nothing to plan
  const double now = engine().time().time();

  if (gm.NowGame) {
    if (!gameSeen_) {
      gameSeen_ = true;
      gameStart_ = now;
    }
    for (size_t i = 0; i < claimed_.size();)
      if (claimedUntil_[i] < now) {
        claimed_.erase(claimed_.begin() + static_cast<long>(i));
        claimedUntil_.erase(claimedUntil_.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    const int lookahead = std::max(MinWindow + 1, static_cast<int>(Lookahead / dt));
    const int flight = static_cast<int>((2 * BulletMove::REMOVE_BAND) / std::max(1.0f, BulletSpeed) / dt) + 2;
    Predict(lookahead + flight + 2, dt);
    PredictWaves(lookahead + flight + 2, dt);
    for (auto& t : turrets_) PlanAndFire(t, dt);
  } else if (gm.GameFin) {
    WatchTheEnd(gm);
  }
}

void AutoPlay::Predict(int frames, float dt) {
  bodyCount_ = 0;
  auto next = [&](uint64_t id) -> Body& {
    if (bodyCount_ == bodies_.size()) bodies_.emplace_back();
    // the slot that held this body last frame, if one a little ahead did (one gone before it)
    constexpr size_t kLookAhead = 4;
    for (size_t j = bodyCount_; j < std::min(bodies_.size(), bodyCount_ + kLookAhead); ++j)
      if (bodies_[j].sinesOf == id) {
        if (j != bodyCount_) std::swap(bodies_[j], bodies_[bodyCount_]);
        break;
      }
    Body& b = bodies_[bodyCount_++];
    b.path.clear();
    return b;
  };

  engine().ForEachObjectOfType<EnemyMove>([&](EnemyMove& e) {
    if (e.IsHit) return;
    platform::GameObject& o = e.gameObject();
    Body& b = next(o.id());
    b.id = o.id();
    b.poison = e.Good == EnemyMove::POISON;
    b.target = !b.poison;
    b.tagged = !e.ThisTag.empty() && o.tag() == e.ThisTag;
    b.half = HalfExtents(o);
    // the wave's divisor is drawn afresh each frame: follow its mean
    const float lo = std::max(0.01f, e.Length.min), hi = std::max(lo, e.Length.max);
    const float meanInverse = hi - lo < 1e-4f ? 1 / lo : std::log(hi / lo) / (hi - lo);
    const float sign = e.CharaMove != 0 ? 1.0f : -1.0f;
    platform::Vec2 p = ColliderCentre(o);
    b.path.push_back(p);
    // Its wave's phase steps as the fish steps it, so the next frame's phase is this
    // frame's second one: the sines worked out then serve again, one place on.
    const size_t steps = static_cast<size_t>(std::max(0, frames - 1));
    std::vector<float>& sines = b.sines;
    if (b.sinesOf == b.id && b.up == e.Up && b.dt == dt && !sines.empty() && b.secondRad == e.Rad &&
        sines.size() == steps) {
      sines.erase(sines.begin());
      float rad = b.lastRad;
      rad += e.Up * dt;
      sines.push_back(std::sin(rad));
      b.lastRad = rad;
      b.secondRad = b.thirdRad;
      b.thirdRad = b.secondRad + e.Up * dt;
    } else {
      sines.clear();
      float rad = e.Rad;
      for (size_t m = 0; m < steps; ++m) {
        rad += e.Up * dt;
        sines.push_back(std::sin(rad));
        if (m == 0) b.secondRad = rad;
      }
      b.lastRad = rad;
      b.thirdRad = b.secondRad + e.Up * dt;
      b.sinesOf = b.id;
      b.up = e.Up;
      b.dt = dt;
    }
    b.path.resize(steps + 1);
    platform::Vec2* out = b.path.data() + 1;
    for (float sine : sines) {
      p = p + platform::Vec2{e.Speed, sine * meanInverse} * (sign * dt);
      *out++ = p;
    }
  });

  engine().ForEachObjectOfType<UFOMove>([&](UFOMove& u) {
    if (u.HitFlg) return;
    platform::GameObject& o = u.gameObject();
    Body& b = next(o.id());
    b.id = o.id();
    b.poison = false;
    b.target = true;
    b.tagged = o.tag() == u.ThisTag;
    b.half = HalfExtents(o);
    platform::Vec2 p = ColliderCentre(o);
    b.path.push_back(p);
    if (u.MovePattern == UFOMove::PATTERN_DEFAULT) {
      const platform::Vec2 offset = p - o.transform().position().xy();
      float angle = u.Angle;
      for (int m = 1; m < frames; ++m) {
        angle += u.Angle_up * dt;
        const float a = angle * platform::kDegToRad;
        b.path.push_back(platform::Vec2{u.StartPos.x, u.StartPos.y} +
                         platform::Vec2{std::cos(a), std::sin(a)} * u.radius + offset);
      }
    } else {
      // the darting saucer: the rest of its current dash, then still; and only while
      // its collider is on
      if (auto* c = o.GetComponent<platform::Collider2D>(); !c || !c->enabled()) b.target = false;
      const bool dashing = u.MoveFlg && u.UFOImpermanentStopTime == 0;
      int dashFrames = dashing ? static_cast<int>((u.MoveInterval - u.MoveTimeCounter) / dt) : 0;
      for (int m = 1; m < frames; ++m) {
        if (m <= dashFrames) p = p + platform::Vec2{u.Vec.x, u.Vec.y} * (1.5f * dt);
        b.path.push_back(p);
      }
    }
  });

  // the box each path spans, for Evaluate
  for (size_t i = 0; i < bodyCount_; ++i) {
    Body& b = bodies_[i];
    float loX = b.path.front().x, loY = b.path.front().y, hiX = loX, hiY = loY;
    for (const platform::Vec2& q : b.path) {
      loX = std::min(loX, q.x);
      loY = std::min(loY, q.y);
      hiX = std::max(hiX, q.x);
      hiY = std::max(hiY, q.y);
    }
    b.lo = {loX, loY};
    b.hi = {hiX, hiY};
  }
  if (near_.size() < bodyCount_) near_.resize(bodyCount_);
}

namespace {

// The steps j (from lo to hi) in which start + j * d lies within [from, to], give or
// take a step and a margin for the rounding of the drop's summed steps; false when none.
// The end the drop flies towards is asked first: most bodies lie behind it or beside.
inline bool StepsWithin(float start, float d, float from, float to, int& lo, int& hi) {
  constexpr double kSlack = 0.05;
  const double f = from - kSlack, t = to + kSlack;
  if (d == 0) return start >= f && start <= t && lo <= hi;
  constexpr double kFar = 1e9;
  // the later of the two crossings bounds the steps above, the earlier below
  const double later = std::clamp((d > 0 ? t - start : f - start) / d, -kFar, kFar);
  hi = std::min(hi, static_cast<int>(std::ceil(later)) + 1);
  if (lo > hi) return false;
  const double earlier = std::clamp((d > 0 ? f - start : t - start) / d, -kFar, kFar);
  lo = std::max(lo, static_cast<int>(std::floor(earlier)) - 1);
  return lo <= hi;
}

}  // namespace

bool AutoPlay::Evaluate(const Turret&, float angle, platform::Vec2 muzzle, float dt, int k, int& hits,
                        uint64_t& first) {
  hits = 0;
  first = 0;
  const float a = angle * platform::kDegToRad;
  const platform::Vec2 step = platform::Vec2{std::cos(a), std::sin(a)} * (BulletSpeed * dt);
  const float bMin = std::min(BulletSize.x, BulletSize.y) / 2, bMax = std::max(BulletSize.x, BulletSize.y) / 2;
  // The drop can meet a body only in the steps in which its line passes within reach
  // of the box that body's whole path spans: only those are looked at. The steps left
  // out could neither hit nor meet the poison enemy, so the answer is the same.
  auto nearSteps = [&](const Body& b, platform::Vec2 reach, int& lo, int& hi) {
    lo = 1;
    hi = std::numeric_limits<int>::max();
    return StepsWithin(muzzle.y, step.y, b.lo.y - reach.y, b.hi.y + reach.y, lo, hi) &&
           StepsWithin(muzzle.x, step.x, b.lo.x - reach.x, b.hi.x + reach.x, lo, hi);
  };
  // the drop's positions, summed step by step as it flies, until it leaves the band,
  // passes its limit or has nothing left to meet; made as far as they are asked for
  platform::Vec2 p = muzzle;
  int steps = 0;
  bool landed = false;
  auto flyTo = [&](int last) {
    platform::Vec2* out = dropPath_.data();
    for (int j = steps + 1; j <= last && !landed; ++j) {
      p = p + step;
      if (std::fabs(p.y) > BulletMove::REMOVE_BAND || std::fabs(p.x) > kFlightLimitX) {
        landed = true;
        break;
      }
      if (static_cast<size_t>(steps) == dropPath_.size()) {
        dropPath_.resize(2 * dropPath_.size() + 64);
        out = dropPath_.data();
      }
      out[steps++] = p;
    }
  };

  // The targets first: a shot that meets none is no good, safe or not, so the poison
  // enemy is asked about only for a shot that would hit. A target is followed only to
  // the step it is first met in (where the drop met it first is what the shot aims at).
  nearCount_ = 0;
  int lastNear = 0;
  for (size_t i = 0; i < bodyCount_; ++i) {
    const Body& b = bodies_[i];
    if (!b.target) continue;
    if (b.path.size() <= static_cast<size_t>(k) + 1) continue;
    int lo, hi;
    if (!nearSteps(b, {(bMin + b.half.x) * kHitShrink, (bMin + b.half.y) * kHitShrink}, lo, hi)) continue;
    near_[nearCount_++] = {i, lo, hi};
    lastNear = std::max(lastNear, hi);
  }
  if (nearCount_ == 0) return true;
  flyTo(lastNear);
  int firstStep = std::numeric_limits<int>::max();
  for (size_t n = 0; n < nearCount_; ++n) {
    const Near& q = near_[n];
    const Body& b = bodies_[q.body];
    const int hi = std::min({q.hi, steps, static_cast<int>(b.path.size()) - 1 - k});
    for (int j = std::max(1, q.lo); j <= hi; ++j) {
      const platform::Vec2 d = dropPath_[static_cast<size_t>(j - 1)], e = b.path[static_cast<size_t>(k + j)];
      const float dx = std::fabs(d.x - e.x), dy = std::fabs(d.y - e.y);
      // a target only once it has entered the screen (it takes its tag there)
      const bool live = b.tagged || (std::fabs(e.x) < PlayArea::RIGHT + b.half.x * 0.5f &&
                                     std::fabs(e.y) < PlayArea::HALF_HEIGHT);
      if (!live || dx >= (bMin + b.half.x) * kHitShrink || dy >= (bMin + b.half.y) * kHitShrink) continue;
      // met: counted once, unless a drop in flight already claims it
      if (std::find(claimed_.begin(), claimed_.end(), b.id) == claimed_.end()) {
        ++hits;
        if (j < firstStep) {
          firstStep = j;
          first = b.id;
        }
      }
      break;
    }
  }
  if (hits == 0) return true;

  // Meeting the poison enemy anywhere on the way makes the shot unsafe, whatever else
  // it meets. A coming wave's can only be met within the band of heights it comes in at.
  auto unsafe = [&]() {
    hits = 0;
    first = 0;
    return false;
  };
  int waveLo = 1, waveHi = 0;
  if (waveCount_ > 0) {
    waveHi = std::numeric_limits<int>::max();
    if (!StepsWithin(muzzle.y, step.y, EnemyIns::MIN_HEIGHT - kWaveReach, EnemyIns::MAX_HEIGHT + kWaveReach, waveLo,
                     waveHi))
      waveHi = 0;
    else
      ComingPoisonSteps(muzzle, step, dt, k, waveLo, waveHi);
  }
  if (waveHi >= waveLo) {
    flyTo(waveHi);
    for (int j = std::max(1, waveLo); j <= std::min(waveHi, steps); ++j)
      if (MeetsComingPoison(dropPath_[static_cast<size_t>(j - 1)], static_cast<float>(k + j) * dt)) return unsafe();
  }
  for (size_t i = 0; i < bodyCount_; ++i) {
    const Body& b = bodies_[i];
    if (!b.poison) continue;
    if (b.path.size() <= static_cast<size_t>(k) + 1) continue;
    const platform::Vec2 reach{bMax + b.half.x + kPoisonMargin, bMax + b.half.y + kPoisonMargin};
    int lo, hi;
    if (!nearSteps(b, reach, lo, hi)) continue;
    flyTo(hi);
    hi = std::min({hi, steps, static_cast<int>(b.path.size()) - 1 - k});
    for (int j = std::max(1, lo); j <= hi; ++j) {
      const platform::Vec2 d = dropPath_[static_cast<size_t>(j - 1)], e = b.path[static_cast<size_t>(k + j)];
      const float dx = std::fabs(d.x - e.x), dy = std::fabs(d.y - e.y);
      const bool near = b.tagged || (std::fabs(e.x) < PlayArea::RIGHT + b.half.x + kPoisonMargin);
      if (near && dx < reach.x && dy < reach.y) return unsafe();
    }
  }
  return true;
}

void AutoPlay::PlanAndFire(Turret& t, float dt) {
  const double now = engine().time().time();
  LaserIns& laser = *t.laser;
  SyringeRote& swing = *t.swing;
  platform::GameObject& turret = swing.gameObject();
  const platform::Vec2 pivot = turret.transform().position().xy();
  // the Special mode's base carries the turret sideways
  const platform::Vec2 pivotStep = t.havePivot ? pivot - t.lastPivot : platform::Vec2{};
  t.lastPivot = pivot;
  t.havePivot = true;

  if (t.tapAt >= 0) {
    if (now + 1e-9 < t.tapAt) return;
    t.tapAt = -1;
    Tap(engine().WorldToScreen(ColliderCentre(t.area->gameObject())), FirstTouchId + (nextTouch_++ % kTouchIdCount));
    ++taps_;
    t.blockedUntil = now + 2 * dt;
    if (t.target) {
      claimed_.push_back(t.target);
      claimedUntil_.push_back(now + kClaimSeconds);
    }
    auto& tr = engine().trace();
    if (tr.enabled())
      tr.Event("autoplay", {{"what", "tap"},
                            {"object", t.area->gameObject().name()},
                            {"hits", t.hits},
                            {"planned", platform::Trace::Round(t.plannedAt)},
                            {"error_ms", platform::Trace::Round(t.errorMs)}});
    return;
  }
  if (!laser.ShootFlg || !swing.Move || now < t.blockedUntil) return;

  // learn the drop from one in flight: the template's values are the scene's own
  if (!bulletKnown_)
    engine().ForEachObjectOfType<BulletMove>([this](BulletMove& b) {
      if (bulletKnown_) return;
      BulletSpeed = b.SPEED;
      platform::Vec2 h = HalfExtents(b.gameObject());
      BulletSize = {2 * h.x, 2 * h.y};
      bulletKnown_ = true;
    });

  const float now_angle = turret.transform().eulerAngles().z;
  const platform::Vec2 offset = t.muzzle->transform().position().xy() - pivot;
  const int lookahead = std::max(MinWindow + 1, static_cast<int>(Lookahead / dt));
  const int lead = ErrorMs > 0 ? std::min(lookahead / 2, static_cast<int>(std::ceil(kErrorPlanSpread * ErrorMs / 1000 / dt)))
                               : 0;

  // the swing, stepped as the barrel steps it
  float rad = swing.Rad;
  bool up = swing.Up;
  int runStart = -1, bestHits = 0;
  uint64_t runTarget = 0;
  for (int k = 1; k <= lookahead; ++k) {
    rad = up ? rad + swing.SPEED * dt : rad - swing.SPEED * dt;
    if (rad > swing.MaxRad) up = false;
    else if (rad <= swing.MinRan) up = true;
    const platform::Vec2 muzzle = pivot + pivotStep * static_cast<float>(k) + Rotate(offset, rad - now_angle);
    int hits = 0;
    uint64_t first = 0;
    const bool safe = Evaluate(t, rad, muzzle, dt, k, hits, first);
    const bool good = safe && hits > 0;
    if (good) {
      if (runStart < 0) {
        runStart = k;
        bestHits = 0;
      }
      if (hits > bestHits) {
        bestHits = hits;
        runTarget = first;
      }
      if (k < lookahead) continue;
    }
    if (runStart >= 0) {
      const int runEnd = good ? k : k - 1;
      // a window that is open already opened in an earlier frame: count from there
      const int opened = runStart == 1 ? 1 - t.inWindow : runStart;
      t.inWindow = runStart == 1 ? t.inWindow + 1 : 0;
      if (runEnd - opened + 1 >= MinWindow) {
        const int centre = (opened + runEnd) / 2;
        if (centre - 1 > lead) return;  // not yet: look again next frame
        const float error = DrawErrorSeconds();
        t.plannedAt = now + (centre - 1) * dt;
        t.tapAt = std::max(now, t.plannedAt + error);
        t.errorMs = error * 1000;
        t.hits = bestHits;
        t.target = runTarget;
        t.inWindow = 0;
        if (t.tapAt <= now) PlanAndFire(t, dt);
        return;
      }
      runStart = -1;
    }
  }
  t.inWindow = 0;
}

void AutoPlay::PredictWaves(int frames, float dt) {
  waveCount_ = 0;
  if (!spawner_) spawner_ = engine().FindObjectOfType<EnemyIns>();
  EnemyIns* ins = spawner_.get();
  if (!ins || !ins->InsFlg) return;
  wavesFromLeft_ = gm_ && gm_->PlayMode == Mode::Special;
  // the spawner's own clock, stepped as it steps it (the pace rises on the way)
  float counter = ins->TimeCounter, interval = ins->InsInterval, played = ins->GameTime;
  for (int f = 1; f <= frames && waveCount_ < static_cast<int>(waves_.size()); ++f) {
    played += dt;
    if (played > EnemyIns::SPEED_UP_PERIOD) {
      played -= EnemyIns::SPEED_UP_PERIOD;
      interval = interval > EnemyIns::MIN_INTERVAL ? interval - EnemyIns::INTERVAL_STEP : EnemyIns::MIN_INTERVAL;
    }
    counter += dt;
    if (counter <= interval) continue;
    counter = 0;
    const float tw = static_cast<float>(f) * dt;
    // after a poison enemy the spawner holds the next one back for a while
    if (ins->RescueInsFlg || ins->RescueInsTime <= tw) waves_[static_cast<size_t>(waveCount_++)] = tw;
  }
}

void AutoPlay::ComingPoisonSteps(platform::Vec2 muzzle, platform::Vec2 step, float dt, int k, int& lo, int& hi) const {
  // The earliest coming wave's enemy is the one that can be furthest in by any moment
  // (the release times ascend), and by the drop's last step at the latest: only the
  // steps in which the drop is within that reach of an edge it comes in at are asked.
  // the drop's steps end where it leaves the band or passes its limit (two steps to
  // spare for the rounding of its summed steps)
  constexpr float kSpareSteps = 2;
  float flight = std::numeric_limits<float>::max();
  if (step.y != 0)
    flight = ((step.y > 0 ? BulletMove::REMOVE_BAND : -BulletMove::REMOVE_BAND) - muzzle.y) / step.y + kSpareSteps;
  if (step.x != 0)
    flight = std::min(flight, ((step.x > 0 ? kFlightLimitX : -kFlightLimitX) - muzzle.x) / step.x + kSpareSteps);
  const float latest = (static_cast<float>(k) + std::max(0.0f, flight)) * dt;
  const float inner = ComingSpeed * (latest - waves_[0]) + kWaveReach;
  int rightLo = lo, rightHi = hi;
  const bool right = StepsWithin(muzzle.x, step.x, PlayArea::RIGHT - inner, PlayArea::RIGHT + kWaveReach, rightLo,
                                 rightHi);
  int leftLo = lo, leftHi = hi;
  const bool left = wavesFromLeft_ && StepsWithin(muzzle.x, step.x, PlayArea::LEFT - kWaveReach,
                                                  PlayArea::LEFT + inner, leftLo, leftHi);
  if (right && left) {
    lo = std::min(rightLo, leftLo);
    hi = std::max(rightHi, leftHi);
  } else if (right || left) {
    lo = right ? rightLo : leftLo;
    hi = right ? rightHi : leftHi;
  } else {
    lo = 1;
    hi = 0;
  }
}

bool AutoPlay::MeetsComingPoison(platform::Vec2 drop, float t) const {
  // where a poison enemy released by a coming wave could be by then, with a
  // margin for its size
  constexpr float kReach = kWaveReach;
  if (drop.y < EnemyIns::MIN_HEIGHT - kReach || drop.y > EnemyIns::MAX_HEIGHT + kReach) return false;
  for (int i = 0; i < waveCount_; ++i) {
    const float since = t - waves_[static_cast<size_t>(i)];
    if (since < 0) continue;
    const float inner = ComingSpeed * since + kReach;
    if (drop.x > PlayArea::RIGHT - inner && drop.x < PlayArea::RIGHT + kReach) return true;
    if (wavesFromLeft_ && drop.x < PlayArea::LEFT + inner && drop.x > PlayArea::LEFT - kReach) return true;
  }
  return false;
}

void AutoPlay::WatchTheEnd(GameManager& gm) {
  const double now = engine().time().time();
  if (!endReported_ && gameSeen_) {
    endReported_ = true;
    // how it ended, as the game state recorded it: the third cross, a shot poison
    // enemy, or else the clock
    const End why = gm.EndReason == End::None ? End::Clock : gm.EndReason;
    const char* end = EndName(why);
    int* counter = why == End::Poison ? &stats_.poison : why == End::ThirdMiss ? &stats_.thirdMiss : &stats_.clock;
    int score = 0;
    if (!turrets_.empty())
      if (Point* p = turrets_.front().laser->PointSc.get()) score = p->Score;
    ++stats_.games;
    ++*counter;
    stats_.scoreSum += score;
    stats_.secondsSum += now - gameStart_;
    auto& tr = engine().trace();
    if (tr.enabled())
      tr.Event("autoplay", {{"what", "game_over"},
                            {"end", end},
                            {"score", score},
                            {"seconds", platform::Trace::Round(now - gameStart_)}});
  }
  if (!RetryAfterResult || retried_ || gm.PlayState != State::RESULT) return;
  if (Games > 0 && stats_.games >= Games) return;
  if (resultAt_ < 0) resultAt_ = now;
  if (now - resultAt_ < RetryDelay) return;
  retried_ = true;
  platform::GameObject* retry = engine().Find(Define::RETRY_BUTTON);
  if (!retry) {
    engine().log().Error(std::string("AutoPlay: no ") + Define::RETRY_BUTTON + " to tap");
    return;
  }
  Tap(engine().ScreenPositionOf(*retry), FirstTouchId + (nextTouch_++ % kTouchIdCount));
  auto& tr = engine().trace();
  if (tr.enabled()) tr.Event("autoplay", {{"what", "retry"}});
}

}  // namespace game
