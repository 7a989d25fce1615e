#pragma once

enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type);
