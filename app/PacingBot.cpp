#include "app/PacingBot.h"

#include "app/Session.h"
#include "engine/device/CivilTime.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/AgeData.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/MissionItem.h"
#include "game/progression/MissionManager.h"
#include "game/progression/Reincarnation.h"
#include "game/save/FileSystem.h"
#include "game/scenes/MainScene.h"
#include "game/shell/PopupManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>

namespace {

constexpr float FrameTime = 1.0f / 30.0f;
constexpr double TapsPerSecond = 3.0;
constexpr double SampleEvery = 10.0;
// At most this many levels of one thing per look, as a finger would manage.
constexpr int MaxBuysPerLook = 25;
// A mine level that earns its price back this fast is bought whatever the age items wait for.
constexpr double PaybackSeconds = 120.0;

struct Pace {
    double lookEvery;  // seconds between looks at what to buy
    double burstOn;    // seconds of tapping in each cycle
    double burstCycle; // length of a tapping cycle
    double playFor;    // seconds played before leaving; 0: never leaves
    double awayFor;    // seconds away each time
};

Pace PaceOf(PacingBot::Style style) {
    switch (style) {
    case PacingBot::Style::Active:
        return {1.0, 1.0, 1.0, 0.0, 0.0};
    case PacingBot::Style::Casual:
        return {5.0, 10.0, 30.0, 0.0, 0.0};
    case PacingBot::Style::Idle:
        return {5.0, 10.0, 30.0, 120.0, 1800.0};
    case PacingBot::Style::Plain:
        return {1.0, 1.0, 1.0, 0.0, 0.0};
    }
    return {};
}

double Units(const GeneralMath& amount) {
    return amount.exponent <= 0 ? amount.value : amount.value * std::pow(10.0, amount.exponent + 2);
}

// A folder for the run's saves, removed with the bot when it made it.
class RunFolder {
  public:
    explicit RunFolder(const std::string& given) {
        if (!given.empty()) {
            path_ = given;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "eraforge-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder for the bot's saves");
        }
        path_ = pattern;
        owned_ = true;
    }
    ~RunFolder() {
        if (owned_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool owned_ = false;
};

} // namespace

// One play-through: the session, the clock of the game, what has been reported.
class PacingBot::Player {
  public:
    Player(const Options& options, Style style, bool reincarnates)
        : options(options), pace(PaceOf(style)), plain(style == Style::Plain),
          reincarnates(reincarnates) {}

    Report Play(double minutes) {
        const double end = minutes * 60.0;
        StartSession(CivilTime{2026, 1, 5, 9, 0, 0}.ToDateTime(DateTimeKind::Local));
        double sinceStart = 0.0;
        while (now < end) {
            if (pace.playFor > 0.0 && sinceStart >= pace.playFor) {
                LeaveFor(std::min(pace.awayFor, end - now));
                sinceStart = 0.0;
                continue;
            }
            Step();
            sinceStart += FrameTime;
        }
        report.seconds = now;
        return std::move(report);
    }

  private:
    void StartSession(DateTime clock) {
        Session::Start start;
        start.clockStart = clock;
        session = std::make_unique<Session>(options, start);
        session->engine().scenes().LoadScene(MainScene::Name);
        session->engine().Frame(FrameTime);
        // Back from away: take what was earned, once.
        if (PopupManager* popups = Find<PopupManager>()) {
            popups->TakeOffline();
        }
        Note();
    }

    void LeaveFor(double seconds) {
        const DateTime left = session->engine().clock().Now();
        session->engine().Quit();
        session.reset();
        now += seconds;
        DateTime back = left;
        back.ticks += static_cast<std::int64_t>(seconds * DateTime::TicksPerSecond);
        StartSession(back);
    }

    template <class T> T* Find() const {
        Scene* scene = session->engine().scenes().activeScene();
        return scene != nullptr ? scene->Find<T>() : nullptr;
    }

    void Step() {
        if (Find<GameController>() == nullptr) {
            // Between scenes (the reset's loading scene): time passes, nothing to press.
            session->engine().Frame(FrameTime);
            now += FrameTime;
            return;
        }
        const double cycle = std::fmod(now, pace.burstCycle);
        if (cycle < pace.burstOn) {
            tapClock += FrameTime;
            while (tapClock >= 1.0 / TapsPerSecond) {
                tapClock -= 1.0 / TapsPerSecond;
                Tap();
            }
        }
        lookClock += FrameTime;
        if (lookClock >= pace.lookEvery) {
            lookClock = 0.0;
            Look();
        }
        session->engine().Frame(FrameTime);
        now += FrameTime;
        sampleClock += FrameTime;
        if (sampleClock >= 1.0) {
            sampleClock = 0.0;
            Note();
        }
    }

    void Tap() {
        if (MineItem* mine = Controller().mine(target)) {
            mine->Click();
        }
    }

    GameController& Controller() const { return *Find<GameController>(); }

    std::vector<AgeItem*> OpenItems() const {
        std::vector<AgeItem*> items;
        const GameController& controller = Controller();
        for (int age = std::max(controller.lastActiveAge(), 0); age >= 0; --age) {
            const auto& ageItems = controller.ageInfos()[static_cast<std::size_t>(age)].ageItems;
            for (auto item = ageItems.rbegin(); item != ageItems.rend(); ++item) {
                if ((*item)->isThisUnlocked) {
                    items.push_back(*item);
                }
            }
        }
        return items;
    }

    // One look at the game: upgrade the age items, then the mines with what the items leave,
    // then choose the mine to tap.
    void Look() {
        if (CollectMissions()) {
            return; // the reset is under way: the next scene is the player's next look
        }
        if (plain) {
            PressLitButtons();
            return;
        }
        BuyBoosts();
        const std::vector<AgeItem*> items = OpenItems();
        const int age = Controller().lastActiveAge();
        for (AgeItem* item : items) {
            // An earlier age's item grows only while the current age waits for its product.
            if (item->data().age < age && !Wanted(*item, items)) {
                continue;
            }
            for (int n = 0; n < MaxBuysPerLook && item->Check(); ++n) {
                item->Upgrade();
            }
        }
        GameController& controller = Controller();
        for (int m = 0; m <= controller.lastActiveMine(); ++m) {
            BuyMineLevels(*controller.mine(m), Reserve(m, items));
        }
        target = ChooseTarget(items);
    }

    // The player who reads no numbers: one press on every button that is lit, age items first,
    // then the mines, then the shop's boosts, and the newest mine is the one tapped.
    void PressLitButtons() {
        for (AgeItem* item : OpenItems()) {
            if (item->Check()) {
                item->Upgrade();
            }
        }
        GameController& controller = Controller();
        for (int m = 0; m <= controller.lastActiveMine(); ++m) {
            MineItem& mine = *controller.mine(m);
            if (mine.CanPay(mine.clickUpgradeCost())) {
                mine.UpgradeClick();
            }
            if (mine.CanPay(mine.autoUpgradeCost())) {
                mine.UpgradeAuto();
            }
        }
        BuyBoosts();
        target = controller.lastActiveMine();
    }

    // Presses the check of every finished mission; once the level's missions are all in,
    // reincarnates, and says so.
    bool CollectMissions() {
        MissionManager* missions = Find<MissionManager>();
        if (missions == nullptr) {
            return false;
        }
        for (const MissionItem* mission : missions->missionItems()) {
            if (mission->isCompleted()) {
                if (View* check = mission->row().Find("checkButton")) {
                    check->AddButton().Click();
                }
            }
        }
        if (!reincarnates || !missions->isReincarnationActive()) {
            return false;
        }
        if (Reincarnation* reset = Find<Reincarnation>()) {
            reset->Reincarnate();
            return true;
        }
        return false;
    }

    // The shop's boosts, in the shop's order, as the gold allows: a press on a row that the
    // gold cannot pay buys nothing.
    void BuyBoosts() {
        const View* rows = FindPath(*session->engine().root(), "boostsBuyButtons");
        const FileSystem& store = *Find<FileSystem>();
        for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
            View& row = *rows->GetChild(i);
            const bool bought = static_cast<std::size_t>(i) < store.boostsBought.size() &&
                                store.boostsBought[static_cast<std::size_t>(i)];
            if (!bought && row.button && row.button->interactable) {
                row.button->Click();
            }
        }
    }

    // Whether an item of the current age cannot pay for its next level in this item's product.
    bool Wanted(const AgeItem& ingredient, const std::vector<AgeItem*>& items) const {
        const int age = Controller().lastActiveAge();
        for (const AgeItem* item : items) {
            const auto& ages = item->data().ages;
            for (std::size_t j = 0; j < ages.size(); ++j) {
                if (item->data().age == age && ages[j] == &ingredient.data() &&
                    !item->CanPayAge(j)) {
                    return true;
                }
            }
        }
        return false;
    }

    // What the cheapest age item that pays with mine m asks of it: kept back from the mine's
    // own upgrades, so the ages are never starved.
    static double Reserve(int m, const std::vector<AgeItem*>& items) {
        double reserve = std::numeric_limits<double>::infinity();
        bool used = false;
        for (const AgeItem* item : items) {
            const auto& mines = item->data().mines;
            for (std::size_t i = 0; i < mines.size(); ++i) {
                if (mines[i]->index == m) {
                    reserve = std::min(reserve, Units(item->upgradeCostMines()[i]));
                    used = true;
                }
            }
        }
        return used ? reserve : 0.0;
    }

    // The better buy of the two, by price per unit of yield it adds; a tap level only pays on
    // the mine being tapped. A level that pays for itself within PaybackSeconds is always
    // worth it; a slower one waits until the age items' share (reserve) is kept.
    void BuyMineLevels(MineItem& mine, double reserve) {
        for (int n = 0; n < MaxBuysPerLook; ++n) {
            const double product = Units(mine.product());
            const double autoPrice = Units(mine.autoUpgradeCost());
            const double clickPrice = Units(mine.clickUpgradeCost());
            const double autoPayback = autoPrice / AutoGain(mine);
            const bool tapped = mine.data().index == target && pace.burstOn > 0.0;
            const double tapRate = TapsPerSecond * pace.burstOn / pace.burstCycle;
            const double clickPayback = tapped ? clickPrice / (ClickGain(mine) * tapRate)
                                               : std::numeric_limits<double>::infinity();
            const bool autoFirst = autoPayback <= clickPayback;
            const double price = autoFirst ? autoPrice : clickPrice;
            const double payback = autoFirst ? autoPayback : clickPayback;
            if (product < price || (payback > PaybackSeconds && product - price < reserve)) {
                return;
            }
            if (autoFirst) {
                mine.UpgradeAuto();
            } else {
                mine.UpgradeClick();
            }
        }
    }

    // What one more level adds, per second or per tap, with the multipliers now in force.
    static double AutoGain(const MineItem& mine) {
        const double perLevel = mine.autoLevel() > 0
                                    ? Units(mine.autoProduction()) / mine.autoLevel()
                                    : mine.data().baseAutoProduction * mine.internalMultiplier();
        return std::max(perLevel, 1e-9);
    }
    static double ClickGain(const MineItem& mine) {
        return std::max(Units(mine.clickProduction()) / std::max(mine.clickLevel(), 1), 1e-9);
    }

    // The mine that holds progress back: the one whose level opens the next mine or the first
    // age, else the ingredient the frontier item waits longest for.
    int ChooseTarget(const std::vector<AgeItem*>& items) const {
        const GameController& controller = Controller();
        const int last = controller.lastActiveMine();
        const MineItem& lastMine = *controller.mine(last);
        if (controller.lastActiveAge() < 0) {
            for (int m = 0; m <= last; ++m) {
                const MineItem& mine = *controller.mine(m);
                if (mine.data().isAgeUnlocker) {
                    return m;
                }
            }
            return last;
        }
        if (last + 1 < controller.mineLength() &&
            lastMine.totalLevel() < lastMine.data().nextItemUnlockLevel) {
            return last;
        }
        double longest = -1.0;
        int wanted = last;
        for (const AgeItem* item : items) {
            const auto& mines = item->data().mines;
            for (std::size_t i = 0; i < mines.size(); ++i) {
                const MineItem& mine = *controller.mine(mines[i]->index);
                const double missing = Units(item->upgradeCostMines()[i]) - Units(mine.product());
                const double rate = std::max(Units(mine.autoProduction()), 1.0);
                if (missing > 0.0 && missing / rate > longest) {
                    longest = missing / rate;
                    wanted = mines[i]->index;
                }
            }
            if (longest > 0.0) {
                break; // the newest item that waits on a mine decides
            }
        }
        return wanted;
    }

    // Reports what opened since the last note, and samples the progress now and then.
    void Note() {
        if (Find<GameController>() == nullptr) {
            return; // between scenes
        }
        const GameController& controller = Controller();
        for (int m = 0; m <= controller.lastActiveMine(); ++m) {
            Reached("mine " + std::to_string(m) + " " + controller.mine(m)->data().mineName);
        }
        int producers = controller.lastActiveMine() + 1;
        for (int age = 0; age <= controller.lastActiveAge(); ++age) {
            const auto& ageItems = controller.ageInfos()[static_cast<std::size_t>(age)].ageItems;
            if (!ageItems.empty()) {
                Reached("age " + std::to_string(age) + " opens");
            }
            for (const AgeItem* item : ageItems) {
                if (item->isThisUnlocked) {
                    ++producers;
                    const AgeData& data = item->data();
                    Reached("item " + std::to_string(data.age) + "." + std::to_string(data.index) +
                            " " + data.ageItemName);
                }
            }
        }
        const FileSystem& store = *Find<FileSystem>();
        for (int level = 1; level <= store.prestige(); ++level) {
            Reached("prestige " + std::to_string(level));
        }
        const auto collected = static_cast<int>(store.completedMissions.size());
        for (int n = 1; n <= collected; ++n) {
            Reached("mission " + std::to_string(n) + " of level " +
                    std::to_string(store.prestige()) + " collected");
        }
        if (report.samples.empty() || now - report.samples.back().seconds >= SampleEvery) {
            report.samples.push_back({now, producers, controller.lastActiveAge()});
        }
    }

    void Reached(const std::string& text) {
        if (reported.insert(text).second) {
            report.milestones.push_back({now, text});
        }
    }

    const Options& options;
    Pace pace;
    bool plain;
    std::unique_ptr<Session> session;
    PacingBot::Report report;
    std::set<std::string> reported;
    double now = 0.0;
    double tapClock = 0.0;
    double lookClock = 0.0;
    double sampleClock = 0.0;
    int target = 0;
    bool reincarnates;
};

bool PacingBot::ParseStyle(const std::string& text, Style& style) {
    if (text == "active") {
        style = Style::Active;
    } else if (text == "casual") {
        style = Style::Casual;
    } else if (text == "idle") {
        style = Style::Idle;
    } else if (text == "plain") {
        style = Style::Plain;
    } else {
        return false;
    }
    return true;
}

PacingBot::PacingBot(const Options& options, Style style, bool reincarnates)
    : options(options), style(style), reincarnates(reincarnates) {}

PacingBot::Report PacingBot::Play(double minutes) {
    const RunFolder folder(options.dataDir);
    Options run = options;
    run.dataDir = folder.path();
    Player player(run, style, reincarnates);
    return player.Play(minutes);
}

std::string PacingBot::GameTime(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

void PacingBot::PrintTimeline(const Report& report, std::ostream& out) {
    for (const Milestone& milestone : report.milestones) {
        out << GameTime(milestone.seconds) << "  " << milestone.text << '\n';
    }
    out << GameTime(report.seconds) << "  end\n";
}
