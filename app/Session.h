#pragma once

#include "app/Options.h"
#include "engine/device/DateTime.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PictureBook.h"

#include <memory>
#include <optional>

// One run of the game, the same for the window and headless: the engine set up from the
// command line, every scene registered with its pictures, and "Loading" loaded.
class Session {
  public:
    struct Start {
        bool systemClock = false;           // the window follows the system clock
        std::optional<DateTime> clockStart; // headless: where the simulated clock starts
        std::optional<std::uint32_t> seed;  // overrides --seed
    };

    // Throws StorageError when the data folder cannot be used (its message names the folder).
    Session(const Options& options, const Start& start);

    Engine& engine() { return *engine_; }
    const PictureBook& pictures() const { return pictures_; }

    // Errors logged so far: a save that failed, a file kept aside.
    int errors() const { return errors_; }

    // The overlay is on in builds with assertions, and with --debug in any build.
    static bool DebugLogWanted(const Options& options);

  private:
    PictureBook pictures_;
    std::unique_ptr<Engine> engine_;
    int errors_ = 0;
    Subscription countErrors_;
};
