/*
 * Turns the command line into one call and makes its result the process exit code. The parse fills
 * one Options and, for the bot, a BotRequest; after it a save command comes first, then the bot,
 * and with neither named the game itself runs. Whether the game gets a window depends on the build
 * and on --headless.
 */
#include "app/BotCommand.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/SaveCommands.h"
#include "engine/storage/StorageError.h"
#include "game/content/ContentError.h"

#include <CLI/CLI.hpp>
#include <iostream>

#ifdef ERAFORGE_WITH_SDL
#include "app/WindowRunner.h"
#endif

namespace {

int Run(const Options& options) {
#ifdef ERAFORGE_WITH_SDL
    // A script alone does not make the run headless here: without --headless it drives the window.
    if (options.headless) {
        return RunHeadless(options, std::cout, std::cerr, SoftwareScreenshots());
    }
    return RunWindowed(options);
#else
    // With no window to drive, a script is enough to run headless, even without the flag.
    if (options.headless || !options.script.empty()) {
        return RunHeadless(options, std::cout, std::cerr);
    }
    std::cerr << "eraforge: built without a window; use --headless --script FILE\n";
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    // The parser keeps references to these variables and writes to them during the parse, so they
    // must outlive it and hold their defaults beforehand.
    Options options;
    CLI::App app{"Eraforge: an idle game of the historical ages"};
    app.add_option("--data-dir", options.dataDir, "Folder of the saved game");
    app.add_option("--content", options.contentDir, "Folder of the authored content");
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--script", options.script,
                   "Script to run: headless with --headless, else it drives the window");
    app.add_flag("--debug", options.debug, "Show the debug log overlay");

    auto* save = app.add_subcommand("save", "Export or import the saved game as JSON");
    // A bare `save` is a usage error, and exactly one of its four commands is parsed, so the order
    // of the tests below does not matter.
    save->require_subcommand(1);
    auto* exportCmd = save->add_subcommand("export", "Print the save folder as one JSON object");
    auto* importCmd = save->add_subcommand("import", "Write a save folder from JSON on stdin");
    auto* backupsCmd = save->add_subcommand("backups", "List the backups taken at each start");
    auto* restoreCmd = save->add_subcommand("restore", "Put backup N back, all or nothing");
    int backupNumber = 0;
    restoreCmd->add_option("N", backupNumber, "The backup's number, as `save backups` lists it")
        ->required();
    // Declared again on each command so that the option may also follow it: `--data-dir D save
    // export` and `save export --data-dir D` fill the same field.
    for (auto* cmd : {exportCmd, importCmd, backupsCmd, restoreCmd}) {
        cmd->add_option("--data-dir", options.dataDir, "Folder of the saved game");
    }
    importCmd->add_option("--content", options.contentDir,
                          "Folder of the content the save is checked against");

    BotRequest botRequest;
    bool botOneRun = false;
    auto* bot = app.add_subcommand(
        "bot", "Play headless as a kind of player and print the game time of each milestone");
    // The help shows the value the BotRequest holds now, so its defaults are set in that type
    // alone.
    bot->add_option("--minutes", botRequest.minutes, "Minutes of game time to play")
        ->capture_default_str();
    bot->add_option("--style", botRequest.style, "active, casual, idle or plain")
        ->capture_default_str();
    bot->add_option("--plot", botRequest.plot, "Draw the progress over time into this PNG");
    bot->add_flag("--no-reincarnation", botOneRun, "Play one run, without the prestige resets");
    bot->add_option("--data-dir", options.dataDir,
                    "Folder for the saves (default: a temporary one)");

    // Returns from main on --help or a bad argument, so nothing below sees a half-read command
    // line.
    CLI11_PARSE(app, argc, argv);

    if (exportCmd->parsed()) {
        return RunSaveExport(options, std::cout, std::cerr);
    }
    if (backupsCmd->parsed()) {
        return RunSaveBackups(options, std::cout, std::cerr);
    }
    if (restoreCmd->parsed()) {
        return RunSaveRestore(options, backupNumber, std::cerr);
    }
    if (importCmd->parsed()) {
        return RunSaveImport(options, std::cin, std::cerr);
    }
    try {
        if (bot->parsed()) {
            // The flag is the negative of the field: left out, botOneRun stays false and the bot
            // reincarnates.
            botRequest.reincarnates = !botOneRun;
#ifdef ERAFORGE_WITH_SDL
            return RunBot(options, botRequest, std::cout, std::cerr, DrawViewsToPng);
#else
            return RunBot(options, botRequest, std::cout, std::cerr);
#endif
        }
        return Run(options);
    } catch (const ContentError& e) {
        // Broken content stops the start: no scene can be built from it.
        std::cerr << "eraforge: " << e.what() << '\n';
        // The same code as for a script that does not load; a window that cannot open gives 1.
        return 2;
    } catch (const StorageError& e) {
        // Nowhere to keep the game: playing on would lose everything.
        std::cerr << "eraforge: " << e.what() << '\n';
        return 2;
    }
}
