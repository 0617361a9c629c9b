// The table of texts: every id reads an entry with both languages, in the
// language asked for or the device's.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/texts.h"
#include "support/world.h"

using game::TextId;
using game::TextOf;

TEST(Texts, EveryIdReadsItsEntryInBothLanguages) {
  const auto& all = game::AllTexts();
  ASSERT_EQ(all.size(), game::kTextCount);
  std::set<std::string> english;
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    const std::string en = TextOf(id, true), ja = TextOf(id, false);
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_EQ(en, all[static_cast<size_t>(i)].en) << i;
    EXPECT_EQ(ja, all[static_cast<size_t>(i)].ja) << i;
    EXPECT_EQ(all[static_cast<size_t>(i)].id, id) << i;
  }
  // none and ids past the table read nothing rather than another entry
  EXPECT_STREQ(TextOf(TextId::None, true), "");
  EXPECT_STREQ(TextOf(TextId::Count, false), "");
}

TEST(Texts, ALanguageShowsItsOwnWords) {
  struct Case {
    TextId id;
    const char* language;
    const char* shown;
  } cases[] = {
      {TextId::Score, "English", "SCORE"},     {TextId::Score, "Japanese", "スコア"},
      {TextId::Retry, "French", "RETRY"},      {TextId::Retry, "Japanese", "もういちど"},
      {TextId::PauseRetry, "Japanese", "やりなおす"},  // the pause's retry is its own word
      {TextId::GameName, "Japanese", "Quilbery"},
  };
  for (const Case& c : cases) {
    testing_support::World w;
    w.engine.system().languageName = c.language;
    EXPECT_STREQ(TextOf(w.engine, c.id), c.shown) << c.language << " " << static_cast<int>(c.id);
  }
}
