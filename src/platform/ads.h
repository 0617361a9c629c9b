#pragma once
// The advertising networks as the game reaches them. The real network clients are
// phone packages that cannot run here, so this stand-in records every request in
// order (and traces it as an "ad" event) and keeps which banners would be on screen,
// so that a plain placeholder strip can be drawn where each one would be.
#include <string>
#include <vector>

#include "platform/trace.h"

namespace platform {

enum class BannerAlign { Left, Center };

class AdNetworks {
 public:
  // where shown banners stand, for the placeholder strips
  struct Banner {
    std::string network;  // "admob" or "imobile"
    std::string id;       // the unit or spot id
    BannerAlign align = BannerAlign::Center;
    bool shown = false;
  };

  void SetTrace(Trace* t) { trace_ = t; }
  // off: no placeholder strips are drawn (the requests are still recorded)
  bool drawPlaceholders = true;

  // AdMob
  void AdMobInitialize() { Record("admob.initialize"); }
  int AdMobCreateBanner(const std::string& unitId, BannerAlign align);  // a view handle
  void AdMobLoadBanner(int view) { Record("admob.load", std::to_string(view)); }
  void AdMobShowBanner(int view) {
    Record("admob.show", std::to_string(view));
    SetShown(view, true);
  }
  void AdMobHideBanner(int view) {
    Record("admob.hide", std::to_string(view));
    SetShown(view, false);
  }

  // i-mobile
  void IMobileRegisterInterstitial(const std::string& publisher, const std::string& media, const std::string& spot) {
    Record("imobile.register_interstitial", publisher, media, spot);
  }
  void IMobileRegisterInline(const std::string& publisher, const std::string& media, const std::string& spot) {
    Record("imobile.register_inline", publisher, media, spot);
  }
  void IMobileRegisterFullScreen(const std::string& publisher, const std::string& media, const std::string& spot) {
    Record("imobile.register_fullscreen", publisher, media, spot);
  }
  void IMobileStart(const std::string& spot) { Record("imobile.start", spot); }
  void IMobileShowFullScreen(const std::string& spot) { Record("imobile.show_fullscreen", spot); }
  // a banner at the bottom, sized to the screen; returns its view id
  int IMobileShowBanner(const std::string& spot, BannerAlign align);
  void IMobileSetVisibility(int view, bool visible) {
    Record("imobile.visibility", std::to_string(view), std::string(visible ? "true" : "false"));
    SetShown(view, visible);
  }
  void IMobileSetReceiver(const std::string& objectName) { Record("imobile.receiver", objectName); }

  // the offer-wall network
  void OfferWallSubscribe(const std::string& notification) { Record("offerwall.subscribe", notification); }
  void OfferWallRequestBalance() { Record("offerwall.balance"); }
  void OfferWallSpend(int amount) { Record("offerwall.spend", std::to_string(amount)); }

  // every request so far, one line each: the request and its arguments
  const std::vector<std::string>& requests() const { return requests_; }
  const std::vector<Banner>& banners() const { return banners_; }

 private:
  template <class... A>
  void Record(const char* what, const A&... args) {
    std::string line = what;
    ((line += ' ', line += args), ...);
    requests_.push_back(line);
    if (trace_ && trace_->enabled()) {
      // the arguments as one text, as the request list keeps them
      size_t cut = line.find(' ');
      trace_->Event("ad", {{"request", what}, {"args", cut == std::string::npos ? std::string() : line.substr(cut + 1)}});
    }
  }
  void SetShown(int view, bool shown) {
    // a view the network never made shows nothing
    if (view >= 0 && view < static_cast<int>(banners_.size())) banners_[view].shown = shown;
  }

  Trace* trace_ = nullptr;
  std::vector<std::string> requests_;
  std::vector<Banner> banners_;  // a view handle is its index
};

}  // namespace platform
