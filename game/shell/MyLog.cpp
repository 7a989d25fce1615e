/*
 * Turns log messages into text between OnEnable and OnDisable, and hands the whole accumulated
 * text to the debug drawing on every Update.
 */
#include "game/shell/MyLog.h"

#include "engine/runtime/Engine.h"

void MyLog::OnEnable() {
    subscription = engine().log().messageReceived.Subscribe(
        [this](const std::string& text, const std::string& stack, LogType type) {
            HandleLog(text, stack, type);
        });
}

void MyLog::OnDisable() {
    // Only the subscription goes; the queue and the text stay, and a later OnEnable appends to
    // them.
    subscription.Reset();
}

void MyLog::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    myLogQueue.push_back("\n [" + std::string(LogTypeName(type)) + "] : " + logString);
    if (type == LogType::Exception) {
        myLogQueue.push_back("\n" + stackTrace);
    }
    // Entries are only ever appended, so the text grows by the new ones alone.
    const std::size_t added = type == LogType::Exception ? 2 : 1;
    // An exception that brings the queue to 6 entries appends entries 4 and 5, its message and its
    // stack trace; other types append just the last one.
    for (std::size_t i = myLogQueue.size() - added; i < myLogQueue.size(); ++i) {
        myLog += myLogQueue[i];
    }
}

void MyLog::Update(float) {
    DebugText::Label label;
    label.x = 40.0f;
    label.y = 40.0f;
    label.width = 300.0f;
    label.height = 50.0f;
    label.fontSize = 50.0f;
    label.color = Color{255, 255, 255, 255};
    label.text = myLog;
    engine().debugText().Add(label);
}
