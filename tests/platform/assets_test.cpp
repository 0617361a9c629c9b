// Pictures by handle: lettering given back finds nothing through any copy of its old
// handle, and its number serves the next lettering under a new generation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/world.h"

using namespace platform;
using testing_support::World;

namespace {

TEST(Pictures, GivenBackLetteringFindsNothingAndItsNumberServesTheNextUnderANewGeneration) {
  Assets assets;
  EXPECT_EQ(assets.Find(Picture{}), nullptr) << "the empty handle names nothing";
  const Picture art = assets.Svg("panel"), word = assets.Text("READY");
  EXPECT_EQ(assets.Svg("panel"), art) << "art is one picture per name";
  EXPECT_EQ(assets.Text("READY"), word);
  const Picture score = assets.NewText();
  assets.SetText(score, "1200", {});
  ASSERT_NE(assets.Find(score), nullptr);
  EXPECT_EQ(assets.Find(score)->text(), "1200");
  // The handle is a plain value, and score is const, so Release cannot empty either copy. Both
  // Find calls below must fail because Assets itself no longer honours what the handles say.
  const Picture kept = score;  // a copy someone held on to
  // Counted as a difference, so the test does not depend on how many pictures the art and the
  // shared word add.
  const size_t live = assets.liveCount();

  assets.Release(score);
  EXPECT_EQ(assets.Find(score), nullptr);
  EXPECT_EQ(assets.Find(kept), nullptr);
  EXPECT_EQ(assets.liveCount(), live - 1);

  const Picture next = assets.NewText();
  EXPECT_EQ(next.id(), kept.id()) << "the number is reused: tables stay as small as the pictures alive";
  // Same id, yet unequal handles: equality has to look at more than the number, or kept would pass
  // for next.
  EXPECT_NE(next, kept);
  assets.SetText(next, "GAME OVER", {});
  EXPECT_EQ(assets.Find(kept), nullptr) << "the old handle never names the next text";
  ASSERT_NE(assets.Find(next), nullptr);
  EXPECT_EQ(assets.Find(next)->text(), "GAME OVER");
  EXPECT_NE(assets.Find(art), nullptr) << "art and shared lettering stay";
  EXPECT_EQ(assets.Find(word)->text(), "READY");
}

// Lettering is given back once, by its owner, and written only while it is owned:
// each slip is a broken rule (a sanitizer build stops there) and changes nothing.
TEST(Pictures, GivingBackTwiceOrWritingThroughAnOldHandleIsABrokenRuleThatChangesNothing) {
  struct Slip {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. Every slip gets both
    // handles and uses the one it needs.
    void (*act)(Assets&, Picture old, Picture art);
  };
  const Slip slips[] = {
      {"given back twice", [](Assets& a, Picture old, Picture) { a.Release(old); }},
      {"written after it was given back", [](Assets& a, Picture old, Picture) { a.SetText(old, "1200", {}); }},
      {"art given back", [](Assets& a, Picture, Picture art) { a.Release(art); }},
      {"art written as lettering", [](Assets& a, Picture, Picture art) { a.SetText(art, "1200", {}); }},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    // Wrapped in a lambda with its own World, so the same steps can run either inside a death test
    // or directly.
    auto run = [&] {
      World w;
      w.ExpectErrors("rule broken");
      Assets& assets = w.engine.assets();
      const Picture art = assets.Svg("panel");
      const Picture old = assets.NewText();
      assets.Release(old);
      // Takes over the number that old had, so a slip that went by number alone would hit this
      // live text.
      const Picture next = assets.NewText();
      assets.SetText(next, "GAME OVER", {});
      const size_t live = assets.liveCount();
      slip.act(assets, old, art);
      EXPECT_EQ(assets.liveCount(), live);
      EXPECT_EQ(assets.Find(next)->text(), "GAME OVER") << "the next owner's text is untouched";
      // Had the slip put a number on the free list, this call would hand it out while next or art
      // still uses it.
      const Picture fresh = assets.NewText();
      EXPECT_NE(fresh.id(), old.id()) << "nothing went back on the free list";
      EXPECT_NE(fresh.id(), art.id());
      EXPECT_NE(assets.Find(art), nullptr);
      return w.errors;
    };
    if constexpr (kAssertsAbort) {
      // The death test runs in a child process, so the returned errors are lost and only the
      // printed message can be matched.
      EXPECT_DEATH(run(), "rule broken: stillOwned");
    } else {
      const std::vector<std::string> errors = run();
      ASSERT_EQ(errors.size(), 1u);
      // rfind with position 0 asks whether the text starts this way; the source line after the
      // colon is left open.
      EXPECT_EQ(errors[0].rfind("rule broken: stillOwned (assets.cpp:", 0), 0u) << errors[0];
    }
  }
}

}  // namespace
