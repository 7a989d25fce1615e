#pragma once

#include "engine/ads/AdListener.h"
#include "engine/ads/LocalAdService.h"
#include "engine/runtime/Component.h"
#include "game/content/AdvertSettings.h"

#include <functional>
#include <string>

class AdService;

// Shows the game's three kinds of advert and turns the service's news into one promise: a
// rewarded advert's callback runs only after the player watched it to the end, and only once.
// The first manager survives scene changes; a later scene's copy removes itself.
class AdManager : public Component, private AdListener {
  public:
    static constexpr const char* videoID = "video";
    static constexpr const char* rewardedID = "rewardedVideo";
    static constexpr const char* bannerID = "bannerAd";
    // Between two looks at a banner that is not ready yet.
    static constexpr double BannerRetrySeconds = 0.5;

    struct Deps {
        AdService& service;
    };

    static AdManager* instance;

    AdManager(Deps deps, AdvertSettings settings);
    ~AdManager() override;

    // How this build's stand-in plays the game's placements: every advert can be skipped after
    // a few seconds, which pays nothing.
    static LocalAdService::Options LocalOptions();

    // Shows a rewarded advert when one is ready; otherwise drops the callback.
    void ShowAds(std::function<void()> callback);
    bool ShowRewardedAd(std::function<void()> callback);
    void ShowStandardAd();
    void ShowInterstitial(std::function<void()> callback);
    // The callback runs when the video ends, however it ends: it is the game going on.
    bool ShowInterstitialAd(std::function<void()> callback);
    // Shows the banner at the bottom centre as soon as it is ready.
    void ShowBanner();
    void HideBanner();
    bool IsRewardedLoaded() const;

    const AdvertSettings& settings() const { return _settings; }
    bool rewardPending() const { return static_cast<bool>(_RewardVideoCallback); }

  protected:
    void Awake() override;

  private:
    void OnAdReady(const std::string& placement) override;
    void OnAdStarted(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdFinished(const std::string& placement, AdResult result) override;

    AdService& service;
    AdvertSettings _settings;
    std::function<void()> _RewardVideoCallback;
    std::function<void()> interstitialCallback;
    bool listening = false;
    int bannerRoutine = 0;
};
