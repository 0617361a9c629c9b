#pragma once
// The game's own player. It reads the game's state to decide, but acts only as a
// player can: a touch on a turret's touch area, and a touch on Retry once the
// result stands, so one run plays game after game.
//
// It fires when a shot now would meet a target on the barrel's line and would
// meet no poison enemy on its whole way (a drop flies on through what it hits). It
// aims at the middle of each firing window, so the frame it happens to run in
// (before or after the barrel's own step) never decides a shot. ErrorMs adds a
// player's timing error: each tap lands a normally spread number of milliseconds
// off the planned moment, drawn from a generator of its own, so a seed replays
// the same games; with an error the bot plans ahead and can miss, or hit the
// poison enemy, as a person would.
//
// A scene adds it to any object (the attract mode does) and switches it off with
// setEnabled(false); on an object kept over scene loads it plays every game scene
// it meets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/random.h"

namespace game {

class ButtonPuss;
class EnemyIns;
class GameManager;
class LaserIns;
class SyringeRote;

class AutoPlay : public platform::Behaviour {
  QB_BEHAVIOUR(AutoPlay)
 public:
  float ErrorMs = 0;                // standard deviation of the timing error of each tap
  uint64_t Seed = 1;                // the error's own generator
  bool RetryAfterResult = true;     // tap Retry once the result has counted up
  int Games = 0;                    // games to play; after the last the result stands (0: no end)
  std::string Seat;                 // the one touch area it plays (a versus seat); empty: every turret
  int FirstTouchId = 3000;          // its touches' ids, clear of the script's taps and real fingers
  float RetryDelay = 1;             // seconds the result stands before the tap
  float BulletSpeed = 18;           // until a drop in flight tells the real one
  platform::Vec2 BulletSize{0.3f, 0.5f};
  float Lookahead = 1.2f;           // seconds of barrel swing searched for a window
  float ComingSpeed = 2.5f;         // the fastest an enemy of a coming wave flies in
  int MinWindow = 3;                // frames a window must span to be aimed at

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  // what the bot has done, for tests and the figures
  struct Stats {
    int games = 0;
    int thirdMiss = 0, poison = 0, clock = 0;  // how they ended
    long long scoreSum = 0;
    double secondsSum = 0;
  };
  int taps() const { return taps_; }
  int gamesOver() const { return stats_.games; }
  const Stats& stats() const { return stats_; }

 private:
  // One moving thing the drop may meet, predicted frame by frame.
  struct Body {
    uint64_t id;
    bool poison;
    bool target;         // worth shooting (any enemy but the poison one, the UFO)
    bool tagged;         // already a target now
    platform::Vec2 half; // half extents of its collider
    std::vector<platform::Vec2> path;  // now, then at the end of each coming frame
    platform::Vec2 lo{}, hi{};         // the box the path spans
    // a fish's wave: the sines of its coming phases, kept for the next frame
    std::vector<float> sines;
    uint64_t sinesOf = 0;  // whose they are
    float up = 0, dt = 0;  // its phase's pace and the frame they were stepped by
    float secondRad = 0, thirdRad = 0, lastRad = 0;  // its phase after one, two and all the steps
  };
  // a body a drop's line passes near, and the drop's steps in which it does
  struct Near {
    size_t body;
    int lo, hi;
  };
  struct Turret {
    platform::Ref<ButtonPuss> area;
    platform::Ref<LaserIns> laser;
    platform::Ref<SyringeRote> swing;
    platform::Ref<platform::GameObject> muzzle;
    platform::Vec2 lastPivot{};
    bool havePivot = false;
    double tapAt = -1;      // game time of a committed tap; < 0: none
    uint64_t target = 0;    // what the committed tap aims at (for the trace)
    int hits = 0;
    float errorMs = 0;
    double plannedAt = 0;
    int inWindow = 0;         // frames the first window has been open already
    double blockedUntil = 0;  // after a tap, until the turret has visibly fired
  };

  void FindTurrets();
  void Predict(int frames, float dt);
  void PlanAndFire(Turret& t, float dt);
  // hits of a shot fired `k` frames from now; false when it would meet the poison enemy
  bool Evaluate(const Turret& t, float angle, platform::Vec2 muzzle, float dt, int k, int& hits, uint64_t& first);
  void Tap(platform::Vec2 screen, int id);
  void WatchTheEnd(GameManager& gm);
  float DrawErrorSeconds();

  platform::Random random_;
  std::vector<Turret> turrets_;
  std::vector<Body> bodies_;  // reused frame to frame: their paths keep their room
  size_t bodyCount_ = 0;
  std::vector<Near> near_;  // Evaluate's, kept for its room
  size_t nearCount_ = 0;
  std::vector<platform::Vec2> dropPath_;  // Evaluate's drop, step by step, kept for its room
  bool bulletKnown_ = false;
  std::vector<uint64_t> claimed_;  // aimed at by a drop still flying
  std::vector<double> claimedUntil_;
  std::vector<int> releaseNext_;
  // Waves still to come can bring the poison enemy in at the edge: the coming
  // release times (seconds from now) while the spawner may send it.
  void PredictWaves(int frames, float dt);
  bool MeetsComingPoison(platform::Vec2 drop, float t) const;
  // narrows the drop's steps [lo, hi] to those in which it could meet such an enemy
  void ComingPoisonSteps(platform::Vec2 muzzle, platform::Vec2 step, float dt, int k, int& lo, int& hi) const;
  std::array<float, 4> waves_{};
  int waveCount_ = 0;
  bool wavesFromLeft_ = false;
  platform::Ref<EnemyIns> spawner_;
  platform::Ref<GameManager> gm_;
  long nextSearch_ = 0;
  bool gameSeen_ = false;
  bool endReported_ = false;
  double gameStart_ = 0;
  double resultAt_ = -1;
  bool retried_ = false;
  int taps_ = 0;
  Stats stats_;
  int nextTouch_ = 0;
};

}  // namespace game
