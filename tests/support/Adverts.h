#pragma once

// Watching the advert stand-in as a player does, for the main scene's advert buttons.

#include "engine/runtime/Engine.h"
#include "game/shell/AdManager.h"
#include "support/MainSceneRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace support {

// Waits until a rewarded advert is ready and the button takes presses again, then presses it
// and plays the advert: to its end (Close), or skipped as soon as it can be. atTheEnd runs
// just before the last press, to note what the advert's reward should change.
inline void WatchAdvert(MainSceneRun& run, const std::string& button, bool toTheEnd = true,
                        const std::function<void()>& atTheEnd = {}) {
    for (int i = 0; i < 40 && !(AdManager::instance->IsRewardedLoaded() &&
                                run.Get(button).button->interactable);
         ++i) {
        run.Wait(0.25);
    }
    const TapResult press = run.Tap(button);
    ASSERT_TRUE(press.clicked) << press.reason;
    ASSERT_EQ(run.engine().ads().showing(), AdManager::rewardedID);
    run.Wait(toTheEnd ? 5.1 : 3.1);
    if (atTheEnd) {
        atTheEnd();
    }
    const TapResult end = run.Tap(toTheEnd ? "Advert/Close" : "Advert/Skip");
    ASSERT_TRUE(end.clicked) << end.reason;
    run.Wait(0.1);
}

} // namespace support
