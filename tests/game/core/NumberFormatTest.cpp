// The decimal separator the screens take from the device's locale.
#include "engine/device/NumberFormat.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The region can overrule the language: de_DE takes a comma but de_CH a point, en_US a point but
// en_DK a comma. Encoding and modifier suffixes make no difference, and unknown or empty names
// fall back to the point.
TEST(NumberFormat, SeparatorOfLocaleNames) {
    const struct {
        const char* locale;
        const char* separator;
    } cases[] = {
        {"de_DE.UTF-8", ","}, {"de_AT", ","},
        {"tr_TR.UTF-8", ","}, {"fr_FR@euro", ","},
        {"es_ES.UTF-8", ","}, {"nl_NL", ","},
        {"it_IT", ","},       {"pt_BR.UTF-8", ","},
        {"ru_RU.UTF-8", ","}, {"de", ","},
        {"en_US.UTF-8", "."}, {"en_GB", "."},
        {"C", "."},           {"POSIX", "."},
        {"C.UTF-8", "."},     {"ja_JP.UTF-8", "."},
        {"de_CH.UTF-8", "."}, {"es_MX.UTF-8", "."},
        {"en_DK.UTF-8", ","}, {"", "."},
        {"xx_YY", "."},       {"fr_CH.ISO-8859-1", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ForLocale(c.locale), c.separator) << c.locale;
    }
}

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
  protected:
    // Listed from strongest to weakest. The saved values and the arguments of Set use the same
    // order, so a change here must be made there too.
    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(Names[i]);
            // Remembers unset apart from empty, so TearDown can remove a variable instead of
            // leaving it behind as an empty one.
            had[i] = value != nullptr;
            saved[i] = value ? value : "";
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            had[i] ? setenv(Names[i], saved[i].c_str(), 1) : unsetenv(Names[i]);
        }
    }
    // A null argument removes the variable; an empty string sets it to empty, a case the lookup
    // has to handle separately.
    static void Set(const char* all, const char* numeric, const char* lang) {
        const char* values[] = {all, numeric, lang};
        for (int i = 0; i < 3; ++i) {
            values[i] ? setenv(Names[i], values[i], 1) : unsetenv(Names[i]);
        }
    }

    bool had[3] = {};
    std::string saved[3];
};

TEST_F(LocaleEnvironment, FirstSetVariableDecides) {
    Set(nullptr, "de_DE.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(NumberFormat::FromEnvironment(), ",");
    Set("en_US.UTF-8", "de_DE.UTF-8", nullptr);
    EXPECT_EQ(NumberFormat::FromEnvironment(), ".");
    Set("", "", "tr_TR.UTF-8"); // empty counts as not set
    EXPECT_EQ(NumberFormat::FromEnvironment(), ",");
    // With nothing set the separator is the point.
    Set(nullptr, nullptr, nullptr);
    EXPECT_EQ(NumberFormat::FromEnvironment(), ".");
}

} // namespace
