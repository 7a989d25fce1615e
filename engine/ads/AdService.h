#pragma once

#include "engine/ads/BannerPosition.h"

#include <string>

class AdListener;

// An advertising service: placements (the service's names for advert slots) become ready
// some time after Initialize and after each show. Listeners hear of it; the service does
// not own them, and a listener removes itself before it goes.
class AdService {
  public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool initialized() const = 0;
    virtual void AddListener(AdListener& listener) = 0;
    virtual void RemoveListener(AdListener& listener) = 0;

    virtual bool IsReady(const std::string& placement) const = 0;
    // Plays the placement's advert; the end comes as OnAdFinished. Showing a placement that is
    // not ready reports an error and a failed finish.
    virtual void Show(const std::string& placement) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    // Hides the banner without discarding it; ShowBanner brings it back.
    virtual void HideBanner() = 0;
};
