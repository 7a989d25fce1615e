#pragma once

#include "app/Options.h"
#include "game/save/SaveLimits.h"

#include <iosfwd>

// `eraforge save export` and `eraforge save import`; each returns the process exit code.
int RunSaveExport(const Options& options, std::ostream& out, std::ostream& err);
int RunSaveImport(const Options& options, std::istream& in, std::ostream& err);

// `eraforge save backups`: one line a backup, newest first: its number, time and gold.
int RunSaveBackups(const Options& options, std::ostream& out, std::ostream& err);
// `eraforge save restore N`: puts backup N back, all or nothing, once it passes the checks of an
// import; the folder as it was is kept as a new backup first.
int RunSaveRestore(const Options& options, int number, std::ostream& err);

// What an imported save is held to: what the game can save with the content the options name
// (checked, so a ContentError stops the import as it would the game).
SaveLimits ImportLimits(const Options& options);
