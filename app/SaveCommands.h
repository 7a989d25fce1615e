#pragma once

#include "app/Options.h"
#include "game/save/SaveLimits.h"

#include <iosfwd>

// `eraforge save export` and `eraforge save import`; each returns the process exit code.
int RunSaveExport(const Options& options, std::ostream& out, std::ostream& err);
int RunSaveImport(const Options& options, std::istream& in, std::ostream& err);

// What an imported save is held to: what the game can save with the content the options name
// (checked, so a ContentError stops the import as it would the game).
SaveLimits ImportLimits(const Options& options);
