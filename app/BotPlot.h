#pragma once

#include "app/PacingBot.h"

#include <memory>
#include <string>

class View;

// The bot's progress over game time as a view tree on the reference screen: open producers
// against time, a line where each age opened, and the timeline's ages and prestiges below.
// Drawn into a PNG by the same renderer as the screenshots.
std::unique_ptr<View> BuildBotPlot(const PacingBot::Report& report, const std::string& title);
