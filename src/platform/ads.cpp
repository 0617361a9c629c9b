/*
 * Adds banners of both networks to one list and returns the new entry's index, so their handles
 * share one sequence: 0, then 1.
 */
#include "platform/ads.h"

namespace platform {

int AdNetworks::AdMobCreateBanner(const std::string& unitId, BannerAlign align) {
  // Starts hidden until AdMobShowBanner, while an i-mobile banner counts as shown at once.
  banners_.push_back({"admob", unitId, align, false});
  int view = static_cast<int>(banners_.size()) - 1;
  Record("admob.create_banner", unitId, align == BannerAlign::Left ? std::string("bottom_left") : std::string("bottom"));
  return view;
}

int AdNetworks::IMobileShowBanner(const std::string& spot, BannerAlign align) {
  banners_.push_back({"imobile", spot, align, true});
  int view = static_cast<int>(banners_.size()) - 1;
  Record("imobile.show_banner", spot, align == BannerAlign::Left ? std::string("left") : std::string("center"));
  return view;
}

}  // namespace platform
