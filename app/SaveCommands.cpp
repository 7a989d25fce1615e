#include "app/SaveCommands.h"

#include <ostream>

int RunSaveExport(const Options&, std::ostream&, std::ostream& err) {
    err << "eraforge: save export is not built yet\n";
    return 1;
}

int RunSaveImport(const Options&, std::istream&, std::ostream& err) {
    err << "eraforge: save import is not built yet\n";
    return 1;
}
