/*
 * Checks that a text is looked up in the current language, then in the first table added, and
 * otherwise comes back as its key, also when languages and tables change in between.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalizationTest, LooksUpInTheCurrentLanguageThenTheFirstThenGivesTheKey) {
    Localization texts;
    texts.AddTable("English", {{"collect", "Collect"}, {"double", "Double"}});
    texts.AddTable("Turkish", {{"collect", "Topla"}});
    EXPECT_EQ(texts.language(), "English"); // the first table added
    EXPECT_EQ(texts.Get("collect"), "Collect");

    int changes = 0;
    const Subscription changed = texts.onLanguageChanged.Subscribe([&] { ++changes; });
    texts.SetLanguage("Turkish");
    texts.SetLanguage("Turkish"); // no change, no event
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts.languageIndex(), 1);
    EXPECT_EQ(texts.Get("collect"), "Topla");
    // Turkish has no entry for this key yet, so the English text is used.
    EXPECT_EQ(texts.Get("double"), "Double");
    EXPECT_EQ(texts.Get("missing"), "missing");

    // A language without a table is still taken: the index becomes -1 and lookups go to the first
    // table.
    texts.SetLanguage("Klingon");
    EXPECT_EQ(texts.languageIndex(), -1);
    EXPECT_EQ(texts.Get("collect"), "Collect");

    // A second table under a known name is merged, so "collect" keeps its text and the language is
    // not listed twice.
    texts.AddTable("Turkish", {{"double", "İki katı"}}); // adds to the table
    texts.SetLanguage("Turkish");
    EXPECT_EQ(texts.Get("double"), "İki katı");
    EXPECT_EQ(texts.Get("collect"), "Topla");
    EXPECT_EQ(texts.languages(), (std::vector<std::string>{"English", "Turkish"}));
}

} // namespace
