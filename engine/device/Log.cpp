#include "engine/device/Log.h"

#include <cstdio>

#ifdef NDEBUG
Log::Log() : echo(false) {}
#else
Log::Log() : echo(true) {}
#endif

void Log::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    // Warnings and errors always reach stderr: a player or a script must learn that a save
    // failed even in a release build.
    if (echo || type != LogType::Log) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%s\n", stackTrace.c_str());
        }
    }
    messageReceived.Invoke(text, stackTrace, type);
}
