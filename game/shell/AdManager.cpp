/*
 * Stands between the game and the advert service: it checks that a placement is ready, keeps the
 * caller's callback, shows the advert and runs the callback when OnAdFinished reports the end.
 * Rewarded and interstitial adverts each have a single callback slot, so a newer request replaces
 * the one held. Awake has to run before any advert is shown, because it registers the listener and
 * initializes the service.
 */
#include "game/shell/AdManager.h"

#include "engine/ads/AdService.h"

#include <utility>

AdManager* AdManager::instance = nullptr;

AdManager::AdManager(Deps deps, AdvertSettings settings)
    : service(deps.service), _settings(std::move(settings)) {}

AdManager::~AdManager() {
    // Only the manager that took the instance ever registered, so a rejected copy removes no
    // listener and leaves the instance alone.
    if (listening) {
        service.RemoveListener(*this);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

LocalAdService::Options AdManager::LocalOptions() {
    LocalAdService::Options options;
    options.placements = {videoID, rewardedID, bannerID};
    return options;
}

void AdManager::Awake() {
    // A manager already marked destroyed does not count, so a new one can take its place.
    if (instance != nullptr && !instance->destroyed()) {
        Destroy();
        return;
    }
    instance = this;
    DontDestroyOnSceneChange();
    // Registered before Initialize, so that news sent during initialization is not missed.
    service.AddListener(*this);
    listening = true;
    service.Initialize(_settings.storeID, _settings.testMode);
}

void AdManager::ShowAds(std::function<void()> callback) {
    if (service.IsReady(rewardedID)) {
        ShowRewardedAd(std::move(callback));
    }
}

bool AdManager::ShowRewardedAd(std::function<void()> callback) {
    if (!service.IsReady(rewardedID)) {
        return false;
    }
    // Stored before Show, so the callback is in place even if the service reports the end from
    // within that call.
    _RewardVideoCallback = std::move(callback);
    service.Show(rewardedID);
    return true;
}

void AdManager::ShowStandardAd() {
    if (service.IsReady(videoID)) {
        service.Show(videoID);
    }
}

void AdManager::ShowInterstitial(std::function<void()> callback) {
    if (service.IsReady(videoID)) {
        ShowInterstitialAd(std::move(callback));
    }
}

bool AdManager::ShowInterstitialAd(std::function<void()> callback) {
    if (!service.IsReady(videoID)) {
        return false;
    }
    interstitialCallback = std::move(callback);
    service.Show(videoID);
    return true;
}

void AdManager::ShowBanner() {
    // Cancels an earlier wait, so repeated calls leave one routine looking for the banner.
    CancelInvoke(bannerRoutine);
    bannerRoutine = StartRoutine([this] {
        if (!service.IsReady(bannerID)) {
            return RoutineStep::Seconds(BannerRetrySeconds);
        }
        service.SetBannerPosition(BannerPosition::BottomCenter);
        service.ShowBanner(bannerID);
        bannerRoutine = 0;
        return RoutineStep::Done();
    });
}

void AdManager::HideBanner() {
    // A banner still waiting to be ready would otherwise come back after this.
    CancelInvoke(bannerRoutine);
    bannerRoutine = 0;
    service.HideBanner();
}

bool AdManager::IsRewardedLoaded() const {
    return service.IsReady(rewardedID);
}

void AdManager::OnAdReady(const std::string& /*placement*/) {}

void AdManager::OnAdStarted(const std::string& /*placement*/) {}

void AdManager::OnAdError(const std::string& /*message*/) {}

void AdManager::OnAdFinished(const std::string& placement, AdResult result) {
    // The result is not tested here, so a skipped video runs its callback too. A video shown by
    // ShowStandardAd with no callback held falls through and is turned away by the placement test
    // below.
    if (placement == videoID && interstitialCallback) {
        std::exchange(interstitialCallback, {})();
        return;
    }
    if (placement != rewardedID || result != AdResult::Finished || !_RewardVideoCallback) {
        return;
    }
    // Cleared before it runs: the reward may ask for the next advert.
    std::exchange(_RewardVideoCallback, {})();
}
