/*
 * Sets up the computer player, either at once on an object that outlives scene loads or as a
 * template that builds a one-game demo later. Both go through ConfigureBot, so a setting added
 * there reaches both.
 */
#include "content/bot.h"

#include "content/kit.h"
#include "content/menus.h"
#include "content/templates.h"
#include "core/texts.h"
#include "menus/attract_mode.h"

namespace content {

void ConfigureBot(game::AutoPlay& bot, float errorMs, uint64_t seed) {
  bot.ErrorMs = errorMs;
  bot.Seed = seed;
  bot.BulletSpeed = kBulletSpeed;
  bot.BulletSize = kBulletCollider;
}

game::AutoPlay& AddAutoPlay(platform::Engine& engine, float errorMs, uint64_t seed, int games) {
  game::AutoPlay* bot = nullptr;
  engine.Build([&] {
    auto& o = engine.CreateObject("AutoPlay");
    engine.DontDestroyOnLoad(o);
    bot = &o.AddComponent<game::AutoPlay>();
    ConfigureBot(*bot, errorMs, seed);
    bot->Games = games;
  });
  // The pointer is filled inside the Build callback, so this relies on Build having run it before
  // returning.
  return *bot;
}

platform::Prefab DemoPlayer(float errorMs, uint64_t seed) {
  // Captured by value, since the builder can run after this function's arguments are gone.
  return platform::Prefab("AttractDemo", [errorMs, seed](platform::GameObject& o) {
    auto& bot = o.AddComponent<game::AutoPlay>();
    ConfigureBot(bot, errorMs, seed);
    bot.RetryAfterResult = false;  // a demo plays one game
    o.AddComponent<game::AttractDemo>();
    auto& layer = Layer(o.engine(), "DemoLabel", 12, &o);
    auto& label = UiObject(layer, "DemoText", {0, 240});
    LocalText(label, game::TextId::Demo, 34, platform::TextAlign::Center,
              Lettering(palette::kYellow));
  });
}

}  // namespace content
