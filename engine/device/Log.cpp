#include "engine/device/Log.h"

#include <cstdio>

#ifdef NDEBUG
Log::Log() : echo(false) {}
#else
Log::Log() : echo(true) {}
#endif

void Log::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    if (echo) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%s\n", stackTrace.c_str());
        }
    }
    messageReceived.Invoke(text, stackTrace, type);
}
