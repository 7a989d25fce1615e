#pragma once

#include "app/Options.h"

#include <iosfwd>

// `eraforge save export` and `eraforge save import`; each returns the process exit code.
int RunSaveExport(const Options& options, std::ostream& out, std::ostream& err);
int RunSaveImport(const Options& options, std::istream& in, std::ostream& err);
