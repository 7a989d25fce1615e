#pragma once

#include "engine/device/LogType.h"
#include "engine/runtime/Event.h"

#include <string>

// The platform log. Every message is announced to subscribers with its text, its stack trace
// (empty but for exceptions) and its type, and is echoed to stderr when echo is on (debug
// builds start with it on); warnings, errors and exceptions are echoed always.
class Log {
  public:
    Log();

    Event<Log, const std::string&, const std::string&, LogType> messageReceived;
    bool echo;

    void Write(LogType type, const std::string& text, const std::string& stackTrace = {});
    void Message(const std::string& text) { Write(LogType::Log, text); }
    void Warning(const std::string& text) { Write(LogType::Warning, text); }
    void Error(const std::string& text) { Write(LogType::Error, text); }
    void Exception(const std::string& text, const std::string& stackTrace) {
        Write(LogType::Exception, text, stackTrace);
    }
};
