#pragma once

#include "engine/ads/AdListener.h"
#include "engine/ads/AdService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Scheduler;
class View;

// The advertising service of this build: no network, adverts are a full-screen view of their
// own. A placement becomes ready readyDelay seconds of game time after Initialize and after
// each show. Showing puts a view named "Advert" last under the overlay root: a dark panel that
// blocks every press beneath, the title "Advert", a countdown label, a "Skip" button after
// skipAfter seconds on placements that are not rewarded, and a "Close" button once the
// countdown ends. Close reports Finished, Skip reports Skipped. Notifications go out from the
// scheduler, so a listener never runs inside Show.
class LocalAdService final : public AdService {
  public:
    // What the next shows do instead of playing, for tests.
    enum class Failure { None, Error, Failed };

    struct Options {
        std::vector<std::string> placements;
        std::vector<std::string> rewarded; // placements that cannot be skipped
        double readyDelay = 2.0;
        int advertSeconds = 5;
        int skipAfter = 3;
    };

    // overlayRoot gives the view to show adverts under, looked up at each show (it changes
    // with the scene).
    LocalAdService(Scheduler& scheduler, std::function<View*()> overlayRoot, Options options);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool initialized() const override { return initialized_; }
    void AddListener(AdListener& listener) override;
    void RemoveListener(AdListener& listener) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;

    void SetFailure(Failure failure) { failure_ = failure; }
    // Without fill no placement becomes ready (the service keeps trying), as with no network.
    void SetFill(bool fill) { fill_ = fill; }

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    // The placement being played, empty when none.
    const std::string& showing() const { return showing_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

  private:
    void Load(const std::string& placement);
    void Track(int id);
    void Later(std::function<void()> call);
    void Notify(const std::function<void(AdListener&)>& call);
    void FailLater(const std::string& placement, const std::string& message);
    View* AdvertView() const;
    void BuildAdvert(View& root, bool skippable);
    void Tick();
    void End(AdResult result);
    void PlaceBanner(View& banner) const;

    Scheduler& scheduler_;
    std::function<View*()> overlayRoot_;
    Options options_;
    std::vector<AdListener*> listeners_;
    std::map<std::string, bool> ready_;
    std::vector<int> scheduled_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    Failure failure_ = Failure::None;
    bool fill_ = true;

    std::string showing_;
    std::uint64_t advertView_ = 0;
    int timer_ = 0;
    int remaining_ = 0;
    bool skippable_ = false;

    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::uint64_t bannerView_ = 0;
};
