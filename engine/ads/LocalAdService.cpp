/*
 * Simulates adverts with plain views and scheduled calls. A placement moves between ready and not
 * ready: Load sets it ready after a delay, Show uses that up, and Load starts again once the show
 * ends or fails. Show builds the view and starts a one-second timer; Tick counts down and swaps
 * the controls, and End, reached from either button or from Tick, tears it all down. Each
 * scheduled id passes through Track, and listeners are called from scheduled callbacks through
 * Notify. Views are remembered by serial and looked up on each use, since the overlay root can
 * change in between.
 */
#include "engine/ads/LocalAdService.h"

#include "engine/runtime/Scheduler.h"
#include "engine/ui/View.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Color White{255, 255, 255, 255};

View& AddLabel(View& parent, const char* name, const std::string& text, float size) {
    View& label = parent.CreateChild(name);
    Text& t = label.AddText();
    t.text = text;
    t.size = size;
    t.color = White;
    return label;
}

// Makes a button in the top right corner, 40 units in from both edges, and leaves it hidden. Skip
// and Close share this spot, so at most one of them may be shown at a time.
View& AddControl(View& parent, const char* name) {
    View& control = parent.CreateChild(name);
    control.SetAnchor({1.0f, 1.0f}).SetPivot({1.0f, 1.0f}).SetPosition({-40.0f, -40.0f});
    control.SetSize({260.0f, 120.0f});
    control.AddImage().color = {70, 70, 80, 255};
    control.AddButton();
    AddLabel(control, "label", name, 56.0f);
    control.Hide();
    return control;
}

} // namespace

LocalAdService::LocalAdService(Scheduler& scheduler, std::function<View*()> overlayRoot,
                               Options options)
    : scheduler_(scheduler), overlayRoot_(std::move(overlayRoot)), options_(std::move(options)) {
    // Known placements start as not ready.
    for (const std::string& placement : options_.placements) {
        ready_[placement] = false;
    }
}

LocalAdService::~LocalAdService() {
    // The pending callbacks capture this, so they must not outlive the service.
    for (const int id : scheduled_) {
        scheduler_.Cancel(id);
    }
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
    // A repeated call keeps the first gameId and mode, and starts no second round of loads.
    if (initialized_) {
        return;
    }
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
    for (const std::string& placement : options_.placements) {
        Load(placement);
    }
}

void LocalAdService::AddListener(AdListener& listener) {
    // Adding a listener twice has no effect, so it hears each piece of news once.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void LocalAdService::RemoveListener(AdListener& listener) {
    std::erase(listeners_, &listener);
}

bool LocalAdService::IsReady(const std::string& placement) const {
    const auto it = ready_.find(placement);
    return initialized_ && it != ready_.end() && it->second;
}

// Fill is read when the delay ends, not when Load is called. Without it the placement stays as it
// is and another full readyDelay begins.
void LocalAdService::Load(const std::string& placement) {
    Track(scheduler_.After(options_.readyDelay, [this, placement] {
        if (!fill_) {
            Load(placement); // try again, as a service does while it has nothing to give
            return;
        }
        ready_[placement] = true;
        Notify([&](AdListener& l) { l.OnAdReady(placement); });
    }));
}

void LocalAdService::Track(int id) {
    // Keeps the ids to cancel when the service goes; finished ones are dropped on the way.
    std::erase_if(scheduled_, [this](int old) { return !scheduler_.IsScheduled(old); });
    scheduled_.push_back(id);
}

void LocalAdService::Later(std::function<void()> call) {
    Track(scheduler_.After(0.0, std::move(call)));
}

void LocalAdService::Notify(const std::function<void(AdListener&)>& call) {
    // A listener may remove itself (or another) while hearing the news.
    const std::vector<AdListener*> snapshot = listeners_;
    for (AdListener* listener : snapshot) {
        // The live list is checked again before each call, because an earlier listener in the
        // snapshot may have removed this one, which may then be gone.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            call(*listener);
        }
    }
}

// Both notices go out in one scheduled call, the error before the failed finish. The strings are
// captured by value because the call runs after Show has returned.
void LocalAdService::FailLater(const std::string& placement, const std::string& message) {
    Later([this, placement, message] {
        Notify([&](AdListener& l) { l.OnAdError(message); });
        Notify([&](AdListener& l) { l.OnAdFinished(placement, AdResult::Failed); });
    });
}

void LocalAdService::Show(const std::string& placement) {
    if (!showing_.empty()) {
        FailLater(placement, "an advert is already showing");
        return;
    }
    if (!IsReady(placement)) {
        FailLater(placement, "placement " + placement + " is not ready");
        return;
    }
    // Readiness is used up before the failure cases, so a failed show also has to load again.
    ready_[placement] = false;
    View* root = overlayRoot_ ? overlayRoot_() : nullptr;
    if (failure_ == Failure::Error || root == nullptr) {
        const std::string message = root ? "the advert could not be shown" : "no view to show in";
        Later([this, message] { Notify([&](AdListener& l) { l.OnAdError(message); }); });
    } else if (failure_ == Failure::Failed) {
        Later([this, placement] {
            Notify([&](AdListener& l) { l.OnAdFinished(placement, AdResult::Failed); });
        });
    }
    // showing_ is still empty here, so a failed attempt does not block the next Show.
    if (failure_ != Failure::None || root == nullptr) {
        Load(placement);
        return;
    }
    showing_ = placement;
    // Must be set before BuildAdvert, which writes it into the countdown label.
    remaining_ = options_.advertSeconds;
    const bool rewarded = std::find(options_.rewarded.begin(), options_.rewarded.end(),
                                    placement) != options_.rewarded.end();
    BuildAdvert(*root, !rewarded);
    Later([this, placement] { Notify([&](AdListener& l) { l.OnAdStarted(placement); }); });
    timer_ = scheduler_.Repeat([this] { Tick(); }, 1.0, 1.0);
    Track(timer_);
}

// The order of creation matters: Tick finds the children by index, with title 0, countdown 1, Skip
// 2 and Close 3.
void LocalAdService::BuildAdvert(View& root, bool skippable) {
    View& advert = root.CreateChild("Advert");
    advert.AddPanelGroup();
    advert.AddImage().color = {12, 12, 20, 240};
    AddLabel(advert, "title", "Advert", 96.0f)
        .SetAnchor({0.5f, 1.0f})
        .SetPivot({0.5f, 1.0f})
        .SetPosition({0.0f, -220.0f})
        .SetSize({1000.0f, 160.0f});
    AddLabel(advert, "countdown", std::to_string(remaining_), 160.0f)
        .SetAnchor({0.5f, 0.5f})
        .SetSize({600.0f, 300.0f});
    View& skip = AddControl(advert, "Skip");
    skip.button->AddListener([this] { End(AdResult::Skipped); });
    AddControl(advert, "Close").button->AddListener([this] { End(AdResult::Finished); });
    // Back skips once skipping is allowed, and closes it at the end; never what is under it.
    Dismissable& back = advert.AddDismissable();
    back.closeControl = &skip;
    back.closesOnTapOutside = false;
    // The serial is kept instead of a pointer, so a view destroyed with its scene is simply not
    // found later.
    advertView_ = advert.serial();
    skippable_ = skippable;
}

View* LocalAdService::AdvertView() const {
    View* root = overlayRoot_ ? overlayRoot_() : nullptr;
    return root && advertView_ != 0 ? root->FindBySerial(advertView_) : nullptr;
}

void LocalAdService::Tick() {
    View* advert = AdvertView();
    if (advert == nullptr) {
        End(AdResult::Skipped); // the scene went, and the advert with it
        return;
    }
    --remaining_;
    advert->SetAsLastSibling(); // stays above views added after it
    advert->GetChild(1)->text->text = remaining_ > 0 ? std::to_string(remaining_) : "";
    View* skip = advert->GetChild(2);
    // With advertSeconds 5 and skipAfter 3, Skip appears when remaining_ reaches 2 (5 - 2 = 3),
    // stays at 1 and is hidden at 0, when Close takes its place.
    const bool skipTime = options_.advertSeconds - remaining_ >= options_.skipAfter;
    skip->SetActive(skippable_ && skipTime && remaining_ > 0);
    if (remaining_ <= 0) {
        advert->GetChild(3)->Show();
        // Back now leads to Close, so it reports Finished instead of Skipped.
        advert->dismissable->closeControl = advert->GetChild(3);
        scheduler_.Cancel(timer_);
        timer_ = 0;
    }
}

void LocalAdService::End(AdResult result) {
    if (showing_.empty()) {
        return;
    }
    // Copied first, because the name is still needed after showing_ is cleared. Clearing it makes
    // a second End for the same show return at once.
    const std::string placement = showing_;
    showing_.clear();
    scheduler_.Cancel(timer_);
    timer_ = 0;
    if (View* advert = AdvertView()) {
        advert->Destroy();
    }
    advertView_ = 0;
    Later([this, placement, result] {
        Notify([&](AdListener& l) { l.OnAdFinished(placement, result); });
    });
    Load(placement);
}

void LocalAdService::SetBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    View* root = overlayRoot_ ? overlayRoot_() : nullptr;
    if (View* banner = root ? root->FindBySerial(bannerView_) : nullptr) {
        PlaceBanner(*banner);
    }
}

void LocalAdService::PlaceBanner(View& banner) const {
    // Used for both vertical anchors and the pivot: 0 sits the banner on the bottom edge, 1 hangs
    // it from the top.
    const float edge = bannerPosition_ == BannerPosition::BottomCenter ? 0.0f : 1.0f;
    banner.SetAnchors({0.0f, edge}, {1.0f, edge}).SetPivot({0.5f, edge}).SetSize({0.0f, 160.0f});
}

void LocalAdService::ShowBanner(const std::string& placement) {
    // Unlike Show, this leaves the placement ready, so the banner can be shown again after
    // HideBanner.
    if (!IsReady(placement)) {
        const std::string message = "banner " + placement + " is not ready";
        Later([this, message] { Notify([&](AdListener& l) { l.OnAdError(message); }); });
        return;
    }
    bannerShown_ = true;
    View* root = overlayRoot_ ? overlayRoot_() : nullptr;
    if (root == nullptr) {
        return;
    }
    View* banner = root->FindBySerial(bannerView_);
    // A hidden banner is still found and reused; a new one is made only when none exists under the
    // current root.
    if (banner == nullptr) {
        banner = &root->CreateChild("Banner");
        banner->AddImage().color = {40, 40, 48, 255};
        AddLabel(*banner, "label", "Banner advert", 48.0f);
        bannerView_ = banner->serial();
    }
    // Placed on every show, so a position set while there was no banner view still takes effect.
    PlaceBanner(*banner);
    banner->Show();
}

void LocalAdService::HideBanner() {
    bannerShown_ = false;
    View* root = overlayRoot_ ? overlayRoot_() : nullptr;
    if (View* banner = root ? root->FindBySerial(bannerView_) : nullptr) {
        banner->Hide();
    }
}
