#pragma once
// The game's one front to the advertising networks and the share links. Scenes ask
// it to show or hide a banner at one of two places; it picks the network by the
// system language. Kept over scene loads: the first copy serves the whole run.
#include <functional>
#include <string>

#include "platform/ads.h"
#include "platform/behaviour.h"

namespace game {

enum class BANNER_POS { BOTTOM_LEFT = 0, BOTTOM = 1, MAX = 2 };

// the collected amount of the offer-wall currency
using TapjoyCallMethod = std::function<void(int _point)>;

class AdManager : public platform::Behaviour {
  QB_BEHAVIOUR(AdManager)
 public:
  // the one live front (class-wide); empty before the first scene made it
  static platform::Ref<AdManager> instance(platform::Engine& engine);
  // the front, or an error naming the class when there is none
  static platform::Ref<AdManager> Instance(platform::Engine& engine);

  std::string I_MOBILE_PUBLISHER_ID;
  std::string I_MOBILE_MEDIA_ID;
  std::string I_MOBILE_SPOT_IN_ID_0;
  std::string I_MOBILE_SPOT_IN_ID_1;
  std::string I_MOBILE_SPOT_BANNER_BOTTOM_ID;
  std::string I_MOBILE_SPOT_BANNER_BOTTOM_LEFT_ID;
  int I_MOBILE_PERCENTAGE = 0;
  int miMobileBannerViewIdTop = 0;
  int miMobileBannerViewIdBottom = 0;
  std::string I_MOBILE_TEXTPOPUP_ID;
  std::string ADMOB_AD_BOTTOM_ID;
  std::string ADMOB_AD_BOTTOM_LEFT_ID;
  std::string ADMOB_AD_INTERSTITIAL_ID, ADMOB_AD_RECTANGLE_ID;
  int ADMOB_AD_INTERSTITIAL_TITLE_PERCENT = 0, ADMOB_AD_INTERSTITIAL_RESULT_PERCENT = 0;
  int admobBannerViewBottom = -1;
  int admobBannerViewBottomLeft = -1;
  bool mAdMobBannerBottomInitFlg = false, mAdMobBannerBottomLeftInitFlg = false, mAdMobRectangleInitFlg = false,
       mAdMobInterstitialInitFlg = false, mAdMobBannerBottomFlg = false, mAdMobBannerBottomLeftFlg = false,
       mAdMobRectangleFlg = false;
  std::string BEAD_ID;
  platform::Ref<platform::GameObject> mDialogObj;
  platform::Ref<platform::GameObject> mDialogBack;
  bool mBottomBannerInitFlg = false;
  bool mBottomLeftBannerInitFlg = false;
  bool mTaojoyConnectSuccess = false;
  TapjoyCallMethod mTapjoyCallMethod;
  bool mTaojoyRewardPointRequestWait = false;

  // where the placeholder strips stand (children of the front's object)
  platform::Ref<platform::GameObject> StripBottomLeft;
  platform::Ref<platform::GameObject> StripBottom;

  static constexpr const char* SHARE_HASHTAG = " #Quilbery";
  static constexpr const char* TWEET_ADDRESS = "https://twitter.com/intent/tweet";
  static constexpr const char* LINE_ADDRESS = "https://line.me/R/msg/text/";

  void Awake() override;
  void Update() override;

  void ShowBanner(BANNER_POS _pos, bool _flg);
  void ShowAdmobBanner(BANNER_POS _pos, bool _flg);
  void ShowiMobileBanner(BANNER_POS _pos, bool _flg);
  void ShowiMobileTextPopUp(int _no);
  void ShowiMobileSpotIn(int _no);
  void iMobileSetPercentage(int _percentage) { I_MOBILE_PERCENTAGE = _percentage; }

  void ShowDialog();
  void ClickDialog();

  void ShowShareTwitter(const std::string& _text);
  void ShowShareLine(const std::string& _text);
  // the addresses those two open
  static std::string TwitterAddress(const std::string& _text);
  static std::string LineAddress(const std::string& _text);

  void GetRewardPoint(TapjoyCallMethod _method);
  void HandleOnConnectSuccess();
  void HandleOnConnectFailure();
  void HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance);
  void HandleGetCurrencyBalanceResponseFailure(const std::string& error);
  void HandleSpendCurrencyResponse(const std::string& currencyName, int balance);
  void HandleSpendCurrencyResponseFailure(const std::string& error);

  // Operations the networks offered that this game leaves without effect.
  void ShowInterstitial(int) {}
  void ShowAdmobInterstitial(int) {}
  void ShowAdmobRectang(bool) {}
  void AdmobBannerRefresh(BANNER_POS) {}
  void AdmobBannerDestrouy(BANNER_POS) {}
  void AdmobCreateBannerCustomPos(BANNER_POS, float, float) {}
  void AdmobCreateBanner(BANNER_POS, bool) {}
  void AdmobCreateRectangle(bool) {}
  void ShowBead() {}
  void ShowShare(const std::string&, const std::string&) {}
  void ShowTapjoyOfferWall() {}
  void ShowReviewDialog() {}
  void ShowReview() {}

  // a stored game-screen size nothing in the game reads
  static void SetGameScreenWidth(platform::Engine& e, float w);
  static float GetGameScreenWidth(platform::Engine& e);
  static void SetGameScreenHeight(platform::Engine& e, float h);
  static float GetGameScreenHeight(platform::Engine& e);

 private:
  platform::AdNetworks& Networks();
  platform::Routine _DialogClose();
};

// The network stand-in of an engine, tracing into its trace.
platform::AdNetworks& AdNetworksOf(platform::Engine& engine);

// Opens an address with the system (traced as "url").
void OpenUrl(platform::Engine& engine, const std::string& address);
// Hands a text to the share sheet (traced as "share"); true when the desktop put it
// on the clipboard instead.
bool ShareText(platform::Engine& engine, const std::string& text);

// Sets the banners when the selection screen is first shown.
class SelectAd : public platform::Behaviour {
  QB_BEHAVIOUR(SelectAd)
 public:
  void Start() override;
};

}  // namespace game
