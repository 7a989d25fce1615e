#pragma once

#include "engine/ads/AdResult.h"

#include <string>

// What an advertising service tells the game, always on the main loop.
class AdListener {
  public:
    virtual ~AdListener() = default;

    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdStarted(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdFinished(const std::string& placement, AdResult result) = 0;
};
