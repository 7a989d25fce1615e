/*
 * Checks random numbers, calendar time, the clock, locale detection, key input and logging. Most
 * cases drive one object alone, while part of the simulated clock case and the key case run an
 * engine, whose Frame moves time on and lets components see the input. The locale case works by
 * changing the environment of the process.
 */
#include "engine/device/CivilTime.h"
#include "engine/device/Clock.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/device/Log.h"
#include "engine/device/Random.h"
#include "engine/runtime/Engine.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

TEST(RandomTest, RangeStaysInItsBoundsAndReachesEveryValue) {
    // The fixed seed makes the counts the same on each run, so the lower bound of 800 below cannot
    // fail by chance.
    Random random(42);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        // The integer range leaves out its upper bound: 360 to 366 gives the six values 360 to
        // 365. The map's size is the number of distinct values, and its two ends are the least and
        // the greatest.
        ++counts[random.Range(360, 366)];
    }
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, 360);
    EXPECT_EQ(counts.rbegin()->first, 365);
    for (const auto& [value, count] : counts) {
        EXPECT_GT(count, 800) << value; // about 1000 each
    }
    EXPECT_EQ(random.Range(5, 5), 5); // empty ranges give their minimum
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    for (int i = 0; i < 1000; ++i) {
        const float f = random.Range(1.0f, 2.0f);
        ASSERT_TRUE(f >= 1.0f && f < 2.0f) << f;
    }
}

TEST(RandomTest, ASeedGivesTheSameDrawsAgain) {
    Random a(7);
    Random b(123);
    // Seeding must replace the state left by 123 completely, or b would not match a from the first
    // draw.
    b.Seed(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    }
    // Fixed across standard libraries: the generator's output is standard, the mapping ours.
    Random fixed(1);
    // Pins the mapping from raw output to range: changing it would change the sequence that a
    // given seed produces.
    EXPECT_EQ(fixed.Range(0, 100), 45); // 1791095845 % 100, below the rejection limit
}

TEST(CivilTimeTest, DatesRoundTripThroughTicks) {
    // The cases sit where day counts easily go wrong: the first day of the calendar, the 1970
    // epoch, the leap day of a century year that is a leap year, and day 366 of 2024.
    const CivilTime cases[] = {{1, 1, 1, 0, 0, 0},
                               {1970, 1, 1, 0, 0, 0},
                               {2000, 2, 29, 23, 59, 59},
                               {2024, 12, 31, 10, 5, 0}};
    for (const CivilTime& c : cases) {
        const CivilTime back = CivilTime::FromDateTime(c.ToDateTime(DateTimeKind::Local));
        EXPECT_EQ((std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second)),
                  (std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second)));
    }
    const CivilTime firstDay{1, 1, 1};
    const CivilTime epoch{1970, 1, 1};
    EXPECT_EQ(firstDay.ToDateTime(DateTimeKind::Utc).ticks, 0);
    // 719162 days lie between the two dates, at 864000000000 ticks of 100 ns each.
    EXPECT_EQ(epoch.ToDateTime(DateTimeKind::Utc).ticks, 621355968000000000); // as .NET counts
}

TEST(ClockTest, SimulatedClockMovesOnlyByFrames) {
    Clock clock;
    const DateTime start = CivilTime{2024, 5, 1, 10, 0, 0}.ToDateTime(DateTimeKind::Local);
    clock.Set(start);
    EXPECT_EQ(clock.Now(), start);
    for (int i = 0; i < 3600; ++i) {
        // 0.25 is exact in binary, so 3600 steps add up to exactly 900 s and the check below needs
        // no tolerance.
        clock.Advance(0.25);
    }
    EXPECT_EQ(clock.Now().ticks - start.ticks, 900 * DateTime::TicksPerSecond);
    EXPECT_EQ(clock.Now().kind, DateTimeKind::Local);

    EngineOptions options;
    options.clockStart = start;
    Engine engine(options);
    engine.Frame(2.5f);
    // Multiplying before dividing states 2.5 s in whole ticks, without a floating-point factor.
    EXPECT_EQ(engine.clock().Now().ticks - start.ticks, 25 * DateTime::TicksPerSecond / 10);
}

TEST(ClockTest, SystemClockFollowsTheSystemShiftedBySet) {
    Clock clock(Clock::Mode::System);
    const DateTime hourAgo{Clock::SystemNow().ticks - 3600 * DateTime::TicksPerSecond,
                           DateTimeKind::Local};
    // In this mode Set shifts the clock against the system time, and it goes on running from
    // there.
    clock.Set(hourAgo);
    clock.Advance(100); // frames do not move it
    // Had Advance counted, the clock would be 100 s ahead, far outside the 5 s allowed for the
    // real time the test takes.
    EXPECT_NEAR(static_cast<double>(clock.Now().ticks - hourAgo.ticks), 0.0,
                5.0 * DateTime::TicksPerSecond);
}

TEST(DeviceInfoTest, LanguageComesFromTheLocaleName) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"de_DE", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"fr", SystemLanguage::French},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"ja_JP.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        // Chains both steps: the locale name gives a language code, and the code gives the
        // language. "C" and "POSIX" name no language, and "ja" is a real code that still ends as
        // Unknown because it is not among the languages told apart here.
        EXPECT_EQ(DeviceInfo::LanguageOfCode(DeviceInfo::LanguageCodeOfLocale(locale)), language)
            << locale;
    }
    // The modifier after @ is cut off along with the country.
    EXPECT_EQ(DeviceInfo::LanguageCodeOfLocale("nl_NL@euro"), "nl");
}

TEST(DeviceInfoTest, TheFirstSetVariableWins) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    ::setenv("LANG", "es_ES.UTF-8", 1);
    // A variable that is set but empty counts as unset, so the empty LC_ALL gives way to
    // LC_MESSAGES. The order is LC_ALL, LC_MESSAGES, LANG, and each check makes a new DeviceInfo
    // after the variables change.
    EXPECT_EQ(DeviceInfo().language(), SystemLanguage::Italian);
    ::setenv("LC_ALL", "nl_NL.UTF-8", 1);
    EXPECT_EQ(DeviceInfo().language(), SystemLanguage::Dutch);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceInfo().language(), SystemLanguage::Spanish);
    EXPECT_STRNE(DeviceInfo::version(), "");
}

TEST(InputTest, KeyReleasesHoldForTheFrameTheyArriveIn) {
    Engine engine;
    std::vector<bool> seen;
    engine.scenes().Register("Keys", [&seen](Scene& scene) {
        struct Watcher : Component {
            explicit Watcher(std::vector<bool>& s) : seen(s) {}
            // Adds one entry per Update, so an index in seen is a frame number.
            void Update(float) override { seen.push_back(engine().input().GetKeyUp("u")); }
            std::vector<bool>& seen;
        };
        scene.Add<Watcher>(seen);
    });
    engine.scenes().LoadScene("Keys");
    engine.Frame(0.1f);
    // The release comes between the first and second frames, so only the second Update may see it;
    // by the third it must be gone.
    engine.input().KeyUp("U"); // names are case-blind
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST(LogTest, EveryMessageIsAnnouncedWithItsTypeAndTrace) {
    Log log;
    log.echo = false;
    std::vector<std::string> seen;
    // The token is kept in a variable because the handler is disconnected when its token goes.
    const Subscription announced = log.messageReceived.Subscribe(
        [&](const std::string& text, const std::string& trace, LogType type) {
            // Only the Exception call passes a trace, so the other entries end in a bare colon.
            seen.push_back(std::string(LogTypeName(type)) + ":" + text + ":" + trace);
        });
    log.Message("abc");
    log.Warning("w");
    log.Error("e");
    log.Write(LogType::Assert, "a");
    log.Exception("boom", "at Main()");
    EXPECT_EQ(seen, (std::vector<std::string>{"Log:abc:", "Warning:w:", "Error:e:", "Assert:a:",
                                              "Exception:boom:at Main()"}));
}

} // namespace
