/*
 * Drives the game's two banner places, full-screen ads, share links and offer-wall reward. The
 * first AdManager to wake stores itself in the engine's class state, registers the ad spots and
 * prepares the AdMob banners; later copies destroy themselves before reaching that. ShowBanner
 * sends a request down the AdMob or the i-mobile path, and Update reads the banner list back to
 * switch the placeholder strips. A reward passes through a request, a balance answer, the caller's
 * callback and a spend, with two flags refusing requests that come too early or overlap.
 */
#include "ads/ad_manager.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/trace.h"

#include "core/define.h"

namespace game {

namespace {

// Held in the engine's class state, not in an AdManager, so the static functions can reach it
// while no front exists.
struct Shared {
  platform::Ref<AdManager> instance;
  float gameScreenWidth = 0, gameScreenHeight = 0;
};

struct Networks {
  platform::AdNetworks ads;
  bool traced = false;
};

constexpr float kDialogCloseWait = 0.5f;
constexpr int kChanceDraws = 99;  // a draw from 0 to 99

const char* PlaceName(BANNER_POS p) {
  switch (p) {
    case BANNER_POS::BOTTOM_LEFT: return "BOTTOM_LEFT";
    case BANNER_POS::BOTTOM: return "BOTTOM";
    default: return "MAX";
  }
}

}  // namespace

// The trace is attached on the first request, before the reference is handed out, so calls made
// through it are traced from the start.
platform::AdNetworks& AdNetworksOf(platform::Engine& engine) {
  auto& n = engine.ClassState<Networks>();
  if (!n.traced) {
    n.ads.SetTrace(&engine.trace());
    n.traced = true;
  }
  return n.ads;
}

// The event and the log line come first, so the address is recorded even where the engine has no
// opener set.
void OpenUrl(platform::Engine& engine, const std::string& address) {
  auto& tr = engine.trace();
  if (tr.enabled()) tr.Event("url", {{"address", address}});
  engine.log().Info("open " + address);
  if (engine.system().openUrl) engine.system().openUrl(address);
}

// Gives false when no share hook is set: the empty function is tested before the call.
bool ShareText(platform::Engine& engine, const std::string& text) {
  auto& tr = engine.trace();
  if (tr.enabled()) tr.Event("share", {{"text", text}});
  return engine.system().share && engine.system().share(text);
}

platform::Ref<AdManager> AdManager::instance(platform::Engine& engine) { return engine.ClassState<Shared>().instance; }

// A missing front is only logged; the caller still gets the empty reference.
platform::Ref<AdManager> AdManager::Instance(platform::Engine& engine) {
  auto front = instance(engine);
  if (!front) engine.log().Error(std::string(kClassName) + "is nothing");
  return front;
}

platform::AdNetworks& AdManager::Networks() { return AdNetworksOf(engine()); }

// A second copy finds the place taken, destroys its own object and returns before the
// registrations, so these are made once.
void AdManager::Awake() {
  auto& shared = engine().ClassState<Shared>();
  if (!shared.instance) {
    shared.instance.Reset(this);
    engine().DontDestroyOnLoad(gameObject());
  } else if (shared.instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  } else {
    return;
  }
  mBottomBannerInitFlg = false;
  mBottomLeftBannerInitFlg = false;

  auto& ads = Networks();
  const std::string& pub = I_MOBILE_PUBLISHER_ID;
  const std::string& media = I_MOBILE_MEDIA_ID;
  ads.IMobileRegisterInterstitial(pub, media, I_MOBILE_SPOT_IN_ID_0);
  ads.IMobileStart(I_MOBILE_SPOT_IN_ID_0);
  ads.IMobileRegisterInterstitial(pub, media, I_MOBILE_SPOT_IN_ID_1);
  ads.IMobileStart(I_MOBILE_SPOT_IN_ID_1);
  ads.IMobileRegisterInline(pub, media, I_MOBILE_SPOT_BANNER_BOTTOM_ID);
  ads.IMobileStart(I_MOBILE_SPOT_BANNER_BOTTOM_ID);
  ads.IMobileRegisterInline(pub, media, I_MOBILE_SPOT_BANNER_BOTTOM_LEFT_ID);
  ads.IMobileStart(I_MOBILE_SPOT_BANNER_BOTTOM_LEFT_ID);
  ads.IMobileRegisterFullScreen(pub, media, I_MOBILE_TEXTPOPUP_ID);
  ads.IMobileStart(I_MOBILE_TEXTPOPUP_ID);
  ads.IMobileSetReceiver(gameObject().name());

  // AdMob's completion notice is not acted on
  ads.AdMobInitialize();
  // Both AdMob banners are created and loaded here but hidden at once, so ShowAdmobBanner has only
  // to switch an existing view.
  admobBannerViewBottom = ads.AdMobCreateBanner(ADMOB_AD_BOTTOM_ID, platform::BannerAlign::Center);
  admobBannerViewBottomLeft = ads.AdMobCreateBanner(ADMOB_AD_BOTTOM_LEFT_ID, platform::BannerAlign::Left);
  ads.AdMobLoadBanner(admobBannerViewBottom);
  ads.AdMobLoadBanner(admobBannerViewBottomLeft);
  ads.AdMobHideBanner(admobBannerViewBottom);
  ads.AdMobHideBanner(admobBannerViewBottomLeft);

  // the front only listens: it never opens the offer-wall connection itself
  for (const char* n : {"HandleOnConnectSuccess", "HandleOnConnectFailure", "HandleGetCurrencyBalanceResponse",
                        "HandleGetCurrencyBalanceResponseFailure", "HandleSpendCurrencyResponse",
                        "HandleSpendCurrencyResponseFailure"})
    ads.OfferWallSubscribe(n);
}

void AdManager::Update() {
  // the placeholder strips follow the banners the networks would show
  bool left = false, bottom = false;
  auto& ads = Networks();
  if (ads.drawPlaceholders)
    for (const auto& b : ads.banners())
      if (b.shown) (b.align == platform::BannerAlign::Left ? left : bottom) = true;
  // SetActive is called only on a change, and an unset strip is skipped. With placeholders off
  // both flags stay false, which hides the strips.
  if (auto* s = StripBottomLeft.get(); s && s->activeSelf() != left) s->SetActive(left);
  if (auto* s = StripBottom.get(); s && s->activeSelf() != bottom) s->SetActive(bottom);
}

void AdManager::ShowBanner(BANNER_POS _pos, bool _flg) {
  bool english = Define::IsEnglishLanguage(engine());
  auto& tr = engine().trace();
  // Traced before it is carried out, so a hide that finds no banner still leaves an event.
  if (tr.enabled())
    tr.Event("banner", {{"place", PlaceName(_pos)}, {"shown", _flg}, {"network", english ? "admob" : "imobile"}});
  if (english) ShowAdmobBanner(_pos, _flg);
  else ShowiMobileBanner(_pos, _flg);
}

void AdManager::ShowAdmobBanner(BANNER_POS _pos, bool _flg) {
  int view = -1;
  if (_pos == BANNER_POS::BOTTOM_LEFT) view = admobBannerViewBottomLeft;
  else if (_pos == BANNER_POS::BOTTOM) view = admobBannerViewBottom;
  else return;
  if (_flg) Networks().AdMobShowBanner(view);
  else Networks().AdMobHideBanner(view);
}

void AdManager::ShowiMobileBanner(BANNER_POS _pos, bool _flg) {
  auto& ads = Networks();
  // the i-mobile banners are made on their first show; a hide before it does nothing
  if (_pos == BANNER_POS::BOTTOM) {
    // The flag, not the id, tells whether the view has been made, because the id field starts at a
    // plain 0.
    if (mBottomBannerInitFlg) {
      ads.IMobileSetVisibility(miMobileBannerViewIdBottom, _flg);
    } else if (_flg) {
      miMobileBannerViewIdBottom = ads.IMobileShowBanner(I_MOBILE_SPOT_BANNER_BOTTOM_ID, platform::BannerAlign::Center);
      mBottomBannerInitFlg = true;
    }
  } else if (_pos == BANNER_POS::BOTTOM_LEFT) {
    if (mBottomLeftBannerInitFlg) {
      // The id field named Top holds the BOTTOM_LEFT view.
      ads.IMobileSetVisibility(miMobileBannerViewIdTop, _flg);
    } else if (_flg) {
      miMobileBannerViewIdTop = ads.IMobileShowBanner(I_MOBILE_SPOT_BANNER_BOTTOM_LEFT_ID, platform::BannerAlign::Left);
      mBottomLeftBannerInitFlg = true;
    }
  }
}

void AdManager::ShowiMobileTextPopUp(int) { Networks().IMobileShowFullScreen(I_MOBILE_TEXTPOPUP_ID); }

void AdManager::ShowiMobileSpotIn(int _no) {
  // With I_MOBILE_PERCENTAGE at 30, a draw of 31 or more shows nothing.
  int draw = engine().random().Range(0, kChanceDraws);
  if (draw > I_MOBILE_PERCENTAGE) return;
  Networks().IMobileShowFullScreen(_no == 1 ? I_MOBILE_SPOT_IN_ID_1 : I_MOBILE_SPOT_IN_ID_0);
}

void AdManager::ShowDialog() {
  mDialogObj->SetActive(true);
  mDialogBack->SetActive(true);
}

// The click returns at once; the routine hides both objects after the wait.
void AdManager::ClickDialog() { StartRoutine("_DialogClose", _DialogClose()); }

platform::Routine AdManager::_DialogClose() {
  co_await platform::Seconds{kDialogCloseWait};
  mDialogObj->SetActive(false);
  mDialogBack->SetActive(false);
}

std::string AdManager::TwitterAddress(const std::string& _text) {
  // The hashtag is joined on before escaping, because a raw # would start the URL's fragment and
  // cut the text short.
  return std::string(TWEET_ADDRESS) + "?text=" + platform::EscapeUrl(_text + SHARE_HASHTAG);
}

std::string AdManager::LineAddress(const std::string& _text) {
  return std::string(LINE_ADDRESS) + "?" + platform::EscapeUrl(_text);
}

void AdManager::ShowShareTwitter(const std::string& _text) { OpenUrl(engine(), TwitterAddress(_text)); }
void AdManager::ShowShareLine(const std::string& _text) { OpenUrl(engine(), LineAddress(_text)); }

void AdManager::GetRewardPoint(TapjoyCallMethod _method) {
  if (!mTaojoyConnectSuccess || mTaojoyRewardPointRequestWait) return;
  // Stored before the request goes out, so an answer arriving during the call finds it. A second
  // request before the answer replaces the first callback.
  mTapjoyCallMethod = std::move(_method);
  Networks().OfferWallRequestBalance();
}

void AdManager::HandleOnConnectSuccess() {
  engine().log().Info("HandleOnConnectSuccess");
  mTaojoyConnectSuccess = true;
}

void AdManager::HandleOnConnectFailure() { engine().log().Info("HandleOnConnectFailure"); }

void AdManager::HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance) {
  engine().log().Info("HandleGetCurrencyBalanceResponse: currencyName: " + currencyName +
                      ", balance: " + std::to_string(balance));
  if (balance > 0 && mTaojoyConnectSuccess && mTapjoyCallMethod) {
    // Raised before the callback runs, so a GetRewardPoint made from inside it is refused. A
    // balance of 50 goes to the callback, then 50 is spent, and HandleSpendCurrencyResponse lowers
    // the flag.
    mTaojoyRewardPointRequestWait = true;
    // Moved out and cleared before the call, so one request pays once; a moved-from std::function
    // is not guaranteed to be empty.
    TapjoyCallMethod call = std::move(mTapjoyCallMethod);
    mTapjoyCallMethod = nullptr;
    call(balance);
    Networks().OfferWallSpend(balance);
  }
}

void AdManager::HandleGetCurrencyBalanceResponseFailure(const std::string& error) {
  engine().log().Info("HandleGetCurrencyBalanceResponseFailure: " + error);
}

void AdManager::HandleSpendCurrencyResponse(const std::string& currencyName, int balance) {
  engine().log().Info("HandleSpendCurrencyResponse: currencyName: " + currencyName + ", balance: " +
                      std::to_string(balance));
  // From here GetRewardPoint accepts requests again.
  mTaojoyRewardPointRequestWait = false;
}

void AdManager::HandleSpendCurrencyResponseFailure(const std::string& error) {
  // the spend stays marked as under way: later requests do nothing
  engine().log().Info("HandleSpendCurrencyResponseFailure: " + error);
}

void AdManager::SetGameScreenWidth(platform::Engine& e, float w) { e.ClassState<Shared>().gameScreenWidth = w; }
float AdManager::GetGameScreenWidth(platform::Engine& e) { return e.ClassState<Shared>().gameScreenWidth; }
void AdManager::SetGameScreenHeight(platform::Engine& e, float h) { e.ClassState<Shared>().gameScreenHeight = h; }
float AdManager::GetGameScreenHeight(platform::Engine& e) { return e.ClassState<Shared>().gameScreenHeight; }

// The front must have woken by now, since the reference is used straight away.
void SelectAd::Start() {
  auto ads = AdManager::Instance(engine());
  ads->ShowBanner(BANNER_POS::BOTTOM, true);
  ads->ShowBanner(BANNER_POS::BOTTOM_LEFT, false);
}

}  // namespace game
