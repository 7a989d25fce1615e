#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <string>
#include <vector>

class BankManager;
class FileSystem;
class GameController;
class View;

// What the player has done, in this run (since the last reincarnation) and in all: taps, time
// played, reincarnations, products and gold made, and the best time from a run's start to
// each age. Kept in its own saved key, "statistics", a list of numbers laid out by `Entry`,
// which the store's commits write.
class Statistics : public Component {
  public:
    // Positions in the saved list; the best times by age follow the last one.
    enum Entry {
        TapsRun,
        TapsAll,
        SecondsRun,
        SecondsAll,
        Reincarnations,
        ProductRun,
        ProductAll,
        GoldRun,
        GoldAll,
        // The prestige level the run belongs to: a higher one in the store is a new run.
        RunPrestige,
        FirstBestAge,
    };
    struct Deps {
        FileSystem& store;
        GameController& controller;
        BankManager& bank;
    };
    // The page: for taps, time, products and gold the value in this run and in all, the
    // reincarnations, and the best time to each age by age index.
    struct Views {
        View* panel = nullptr;
        std::vector<View*> runs;
        std::vector<View*> alls;
        View* reincarnations = nullptr;
        std::vector<View*> ageNames;
        std::vector<View*> ageTimes;
    };
    Statistics(Deps deps, Views views, int ageCount);

    // A tap on a mine.
    void Tap();
    double Get(int entry) const;
    // Seconds to the age in the best run; 0 while no run reached it.
    double BestTimeTo(int age) const;
    int ageCount() const { return _ageCount; }
    // Shows the page and its values, which it keeps up to date while shown.
    void Open();
    void Close();

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    double& At(int entry);
    void Add(int run, double amount);
    void StartRunIfReincarnated();
    void NoteAgesReached();
    void Show();

    Deps deps;
    Views views;
    const int _ageCount;
    int reachedAge = -1;
    int lastGold = 0;
    Subscription bankChange;
    std::vector<Subscription> produced;
};
