/*
 * Exports, imports, lists and restores saves from the command line. Each command resolves the data
 * folder from the options and turns exceptions into a message on err and exit code 1. Import does
 * all its parsing and encoding before it opens the folder, so input rejected there leaves the save
 * as it was.
 */
#include "app/SaveCommands.h"

#include "engine/device/CivilTime.h"
#include "engine/storage/DataDirectory.h"
#include "game/content/ContentChecks.h"
#include "game/content/ContentLoader.h"
#include "game/content/ContentSaveLimits.h"
#include "game/save/SaveBackups.h"
#include "game/save/SaveJson.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

// The limits come from the same content the options select, built in or from a folder, so an
// import is measured against that content. Loading and checking may throw, which the import
// reports as its own failure.
SaveLimits ImportLimits(const Options& options) {
    const Content content = ContentLoader::Load(
        options.contentDir.empty() ? ContentLoader::DefaultFolder() : options.contentDir);
    ContentChecks::Check(content);
    return ContentSaveLimits::Of(content);
}

int RunSaveExport(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const auto folder = DataDirectory::Resolve(options.dataDir);
        // Export only reads: a folder that is not there is an empty save, and is not made.
        const auto save = std::filesystem::exists(folder) ? SaveJson::Export(DataDirectory(folder))
                                                          : nlohmann::ordered_json::object();
        out << save.dump(2) << '\n';
        // The stream is tested after the write, so output that could not be written gives code 1
        // even though nothing was thrown.
        return out.good() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "eraforge: save export: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveImport(const Options& options, std::istream& in, std::ostream& err) {
    try {
        // Stream buffer iterators take the input whole, whitespace included, up to its end.
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        nlohmann::ordered_json save;
        try {
            save = SaveJson::Parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // Caught apart from the outer handler so that malformed JSON is told from a save that
            // parses but is refused later.
            err << "eraforge: save import: bad JSON: " << e.what() << '\n';
            return 1;
        }
        const auto files = SaveJson::Encode(save, ImportLimits(options));
        DataDirectory directory(DataDirectory::Resolve(options.dataDir));
        // Recovery has to come before the new write, so that the import starts from a settled
        // folder. The files then go in as one set, not one by one.
        directory.Recover();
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
        // No folder means no backups: nothing is printed and the command succeeds, without a
        // DataDirectory being opened.
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        for (const SaveBackups::Backup& backup : SaveBackups::List(DataDirectory(folder))) {
            const CivilTime t = CivilTime::FromDateTime(backup.time);
            char line[96];
            // Only the fixed part is formatted here, for example "2  2026-01-05 09:00:00  gold ";
            // the amount is appended below, or a dash when the backup has none.
            std::snprintf(line, sizeof line, "%d  %04d-%02d-%02d %02d:%02d:%02d  gold ",
                          backup.number, t.year, t.month, t.day, t.hour, t.minute, t.second);
            out << line << (backup.gold ? std::to_string(*backup.gold) : std::string("-")) << '\n';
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
        // The number is the one the backup list prints first on each row. It is passed on as
        // given, and the success message is reached only if the restore did not throw.
        SaveBackups::Restore(directory, number);
        err << "eraforge: restored backup " << number << " into " << directory.Root().string()
            << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "eraforge: save restore: " << e.what() << '\n';
        return 1;
    }
}
