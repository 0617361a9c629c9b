// Looks by type (FindObjectOfType, FindObjectsOfType, ForEachObjectOfType,
// GetComponent) answer from the engine's lists of live components: the answers a
// walk over every object would give, in scene order, through every way a component
// comes and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace platform;

namespace {

// Carries a label so that a whole lookup result can be compared as one string, order included.
class Kind : public Behaviour {
  QB_BEHAVIOUR(Kind)
 public:
  std::string label;
};

class Special : public Kind {
 public:
  const char* className() const override { return "Special"; }
};

class Other : public Behaviour {
  QB_BEHAVIOUR(Other)
};

// asks for a type never asked for before while its scene is being taken down
class LooksAsItGoes : public Behaviour {
  QB_BEHAVIOUR(LooksAsItGoes)
 public:
  // Points at a counter outside the component, so the number can still be read once the component
  // is gone. It must be set before the object is destroyed, since OnDestroy writes through it
  // unchecked.
  size_t* seen = nullptr;
  void OnDestroy() override { *seen = engine().FindObjectsOfType<Other>().size(); }
};

// T needs a label, so this serves Kind and Special but not Other. Each label is followed by a
// space, the last one too, and no label may hold a space itself, because the first is cut out at
// the first space: "a b c " gives "a ", which must match what FindObjectOfType returns.
template <class T>
std::string Labels(Engine& e) {
  std::string out;
  e.ForEachObjectOfType<T>([&](T& k) { out += k.label + " "; });
  // the other looks agree with it
  std::string all;
  for (T* k : e.FindObjectsOfType<T>()) all += k->label + " ";
  EXPECT_EQ(all, out);
  T* first = e.FindObjectOfType<T>();
  EXPECT_EQ(first ? first->label + " " : "", out.empty() ? "" : out.substr(0, out.find(' ') + 1));
  return out;
}

Kind& AddKind(GameObject& o, const std::string& label, bool special = false) {
  Kind& k = special ? o.AddComponent<Special>() : o.AddComponent<Kind>();
  k.label = label;
  return k;
}

}  // namespace

TEST(Lookups, FollowTheSceneAsComponentsAndObjectsComeAndGo) {
  Engine e;
  GameObject& a = e.CreateObject("a");
  AddKind(a, "a");
  GameObject& b = e.CreateObject("b");
  AddKind(b, "b", true);
  GameObject& c = e.CreateObject("c");
  AddKind(c, "c");
  // Its object is older than d's but its component will be younger, so object order and component
  // order give different answers.
  GameObject& later = e.CreateObject("later");  // given its Kind after d
  EXPECT_EQ(Labels<Kind>(e), "a b c ") << "a list made at the first look finds what is there";
  EXPECT_EQ(Labels<Special>(e), "b ") << "a derived class is found as itself";
  EXPECT_EQ(b.GetComponent<Kind>(), b.GetComponent<Special>());
  EXPECT_EQ(a.GetComponent<Special>(), nullptr);
  EXPECT_EQ(a.GetComponent<Other>(), nullptr);

  // each object once, with its first such component
  Kind& a1 = *a.GetComponent<Kind>();
  AddKind(a, "a2");
  GameObject& d = e.CreateObject("d");
  AddKind(d, "d");
  AddKind(later, "later");
  EXPECT_EQ(Labels<Kind>(e), "a b c later d ") << "an older object's new component comes in its object's place";

  // The object a still has its second Kind, so a2 moves up into a's place instead of a dropping
  // out. The look is made before a frame has run and again after it.
  e.Destroy(a1);
  EXPECT_EQ(Labels<Kind>(e), "a2 b c later d ") << "a component on its way out is passed over at once";
  e.Frame(1.0 / 60);
  EXPECT_EQ(Labels<Kind>(e), "a2 b c later d ");
  EXPECT_EQ(a.GetComponent<Kind>()->label, "a2");

  c.SetActive(false);
  EXPECT_EQ(Labels<Kind>(e), "a2 b later d ") << "an inactive object is not found";
  c.SetActive(true);
  EXPECT_EQ(Labels<Kind>(e), "a2 b c later d ");

  e.Destroy(b);
  EXPECT_EQ(Labels<Special>(e), "");
  e.Frame(1.0 / 60);
  EXPECT_EQ(Labels<Kind>(e), "a2 c later d ");
  EXPECT_EQ(Labels<Special>(e), "");
  // By now the looks for Special have come back empty, so this shows that a later arrival is still
  // picked up.
  GameObject& again = e.CreateObject("again");
  AddKind(again, "again", true);
  EXPECT_EQ(Labels<Special>(e), "again ");
}

TEST(Lookups, ASceneLoadLeavesOnlyItsSurvivorsEvenWhenAHookLooksOnTheWay) {
  Engine e;
  // A count the hook could not give here, so a 0 later proves that OnDestroy ran and looked.
  size_t seenAsItWent = 99;
  e.RegisterScene("one", [&](Engine& en) {
    for (const char* n : {"x", "y"}) AddKind(en.CreateObject(n), n);
    en.CreateObject("other").AddComponent<Other>();
    en.CreateObject("looker").AddComponent<LooksAsItGoes>().seen = &seenAsItWent;
  });
  e.RegisterScene("two", [](Engine& en) { AddKind(en.CreateObject("z"), "z"); });
  GameObject& kept = e.CreateObject("kept");
  AddKind(kept, "kept");
  e.DontDestroyOnLoad(kept);
  e.LoadScene("one");
  e.Frame(1.0 / 60);
  EXPECT_EQ(Labels<Kind>(e), "kept x y ");
  // Nothing before this load may look for Other: the hook's look has to be this test's first for
  // that type, made while scene one is going.
  e.LoadScene("two");
  e.Frame(1.0 / 60);
  EXPECT_EQ(seenAsItWent, 0u) << "what is being taken down is not found";
  EXPECT_EQ(Labels<Kind>(e), "kept z ");
  EXPECT_EQ(e.FindObjectsOfType<Other>().size(), 0u) << "the list made during the removal holds nothing that went";
  e.LoadScene("one");
  e.Frame(1.0 / 60);
  // The list first made during the removal must also take in the Other of the newly loaded scene.
  EXPECT_EQ(e.FindObjectsOfType<Other>().size(), 1u);
  EXPECT_EQ(Labels<Kind>(e), "kept x y ");
}
