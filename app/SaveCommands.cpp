/*
 * Carries out the save commands: export, import, listing backups and restoring one. Each resolves
 * the data folder from the options, turns exceptions into a message on err and exit code 1, and
 * keeps out for the data itself. Export, import and restore settle an interrupted write before
 * touching the saves, and Tell reports how that went; the listing does no such recovery. Import
 * and restore both take their limits from the content through ImportLimits.
 */
#include "app/SaveCommands.h"

#include "engine/device/CivilTime.h"
#include "engine/device/Clock.h"
#include "engine/storage/DataDirectory.h"
#include "game/content/ContentChecks.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentSaveLimits.h"
#include "game/save/FileSystem.h"
#include "game/save/SaveBackups.h"
#include "game/save/SaveJson.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// What Recover did that the player should know of, said on `err`.
void Tell(const DataDirectory::Recovery& recovery, const char* command, std::ostream& err) {
    // With nothing finished and nothing kept aside this stays silent, so callers need not look at
    // the result first.
    if (recovery.finished > 0) {
        err << "eraforge: " << command << ": finished an interrupted save of several files first\n";
    }
    if (!recovery.keptAside.empty()) {
        err << "eraforge: " << command << ": an interrupted save could not be finished ("
            << recovery.reason << "); its journal is kept aside as " << recovery.keptAside
            << " and the folder is used as it was\n";
    }
}

} // namespace

// The limits follow the content folder in the options, so the same save can be judged differently
// under other content. The content is checked before limits are drawn from it, and an exception
// here ends in the caller's catch.
SaveLimits ImportLimits(const Options& options) {
    const Content content = ContentLoader::Load(
        options.contentDir.empty() ? ContentLoader::DefaultFolder() : options.contentDir);
    ContentChecks::Check(content);
    return ContentSaveLimits::Of(content);
}

int RunSaveExport(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const auto folder = DataDirectory::Resolve(options.dataDir);
        // A folder that is not there is not made: an export of a mistyped path says so.
        std::error_code error;
        // With an error code passed in, a path that cannot be examined counts as no folder instead
        // of throwing.
        if (!std::filesystem::is_directory(folder, error)) {
            err << "eraforge: save export: " << folder.string() << ": no such save folder\n";
            return 1;
        }
        DataDirectory directory(folder);
        // What the next start would find: a write killed midway is finished first.
        if (directory.HasJournal()) {
            Tell(directory.Recover(), "save export", err);
        }
        // The whole text is built before the first byte goes out, so an export that throws leaves
        // out empty.
        out << SaveJson::Export(directory).dump(2) << '\n';
        // A stream by default records a failed write in its state without throwing, so the state
        // has to decide the exit code.
        return out.good() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "eraforge: save export: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveImport(const Options& options, std::istream& in, std::ostream& err) {
    try {
        // Anything larger than a save is refused before it is read whole.
        std::string text(SaveJson::MaxTextSize + 1, '\0');
        // One byte more than the limit is asked for, which tells an input of exactly MaxTextSize
        // from a larger one. A shorter input sets the stream's fail bit, as is normal here, so
        // gcount gives the length and the stream's state is not tested.
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > SaveJson::MaxTextSize) {
            err << "eraforge: save import: the input is larger than " << SaveJson::MaxTextSize
                << " bytes, more than any save\n";
            return 1;
        }
        nlohmann::ordered_json save;
        // Syntax errors are caught apart to be named as bad JSON; other exceptions go on to the
        // outer handler.
        try {
            save = SaveJson::Parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            err << "eraforge: save import: bad JSON: " << e.what() << '\n';
            return 1;
        }
        // Encoding comes before the data folder is opened, so a save refused with an exception
        // leaves the folder as it was.
        const auto files = SaveJson::Encode(save, ImportLimits(options));
        DataDirectory directory(DataDirectory::Resolve(options.dataDir));
        // An earlier unfinished write is dealt with before the new files go in, so it is not left
        // to be finished over them.
        Tell(directory.Recover(), "save import", err);
        directory.WriteAllAtomic(files);
        err << "eraforge: imported " << files.size() << (files.size() == 1 ? " key" : " keys")
            << " into " << directory.Root().string() << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "eraforge: save import: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveBackups(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const auto folder = DataDirectory::Resolve(options.dataDir);
        // A folder that does not exist has no backups: nothing is printed and the command
        // succeeds, where export reports an error.
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        for (const SaveBackups::Backup& backup : SaveBackups::List(DataDirectory(folder))) {
            // Padded to 19 characters, the width of a printed date and time, so the gold column
            // stays in line.
            char time[32] = "(time unknown)     ";
            if (backup.time) {
                const CivilTime t = CivilTime::FromDateTime(*backup.time);
                std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                              t.day, t.hour, t.minute, t.second);
            }
            // A dash marks gold that is not known, which keeps it apart from a real 0.
            out << backup.number << "  " << time << "  gold "
                << (backup.gold ? std::to_string(*backup.gold) : std::string("-")) << '\n';
        }
        return out.good() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "eraforge: save backups: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveRestore(const Options& options, int number, std::ostream& err) {
    try {
        DataDirectory directory(DataDirectory::Resolve(options.dataDir));
        if (directory.HasJournal()) {
            Tell(directory.Recover(), "save restore", err);
        }
        // The backup goes in under the same content limits as an import. A result above zero is
        // the number of the backup holding the replaced saves, which the player needs to undo the
        // restore.
        const int kept = SaveBackups::Restore(directory, FileSystem::Keys(), number,
                                              ImportLimits(options), Clock::SystemNow());
        err << "eraforge: restored backup " << number << " into " << directory.Root().string();
        if (kept > 0) {
            err << "; the saves it replaced are backup " << kept;
        }
        err << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "eraforge: save restore: " << e.what() << '\n';
        return 1;
    }
}
