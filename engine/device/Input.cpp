/*
 * Moves input through two stages: arrivals wait in queues, BeginFrame makes them current and
 * EndFrame drops them. Key names are lowered both when stored and when asked for, so their case
 * makes no difference.
 */
#include "engine/device/Input.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

void Input::KeyUp(std::string_view name) {
    queuedKeys_.push_back(Lower(name));
}

bool Input::GetKeyUp(std::string_view name) const {
    const std::string lower = Lower(name);
    return std::find(keysUp_.begin(), keysUp_.end(), lower) != keysUp_.end();
}

void Input::BeginFrame() {
    pointers_ = std::move(queued_);
    keysUp_ = std::move(queuedKeys_);
    // A moved-from vector has unspecified contents, so the queues are emptied explicitly.
    queued_.clear();
    queuedKeys_.clear();
}

void Input::EndFrame() {
    pointers_.clear();
    keysUp_.clear();
}
