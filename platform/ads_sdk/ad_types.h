#pragma once
// Plain values of the mobile ads SDK: formats, sizes, positions, requests,
// errors, rewards and paid values.
#include <cstdint>
#include <string>
#include <vector>

namespace cb::ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Native };

/// A display name of the format ("Interstitial", "Rewarded video", "App open", "Banner", "Native").
const char* FormatName(AdFormat format);

/// Banner sizes: the standard 320x50 banner and the 300x250 medium rectangle.
enum class AdSize { Banner, MediumRectangle };
/// Width and height of a banner size in density-independent pixels.
int AdWidth(AdSize size);
int AdHeight(AdSize size);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* PositionName(AdPosition position);

enum class ScreenOrientation { Portrait, Landscape };

/// The options of one ad request. The game sends every request empty.
struct AdRequest {
  std::vector<std::string> keywords;
};

/// Who the ads are for: devices listed here always get test ads.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

/// What initialisation reports once the SDK is ready.
struct InitializationStatus {
  bool ready = true;
};

/// Why a load, a show or a presentation failed.
struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "cb.ads";

  /// The message alone.
  const std::string& GetMessage() const { return message; }
  /// The whole error as one line of text: code, message and domain.
  std::string ToString() const;
};

/// What a completed rewarded video grants.
struct Reward {
  std::string type;
  double amount = 0;
};

/// Revenue of one paid event: an amount in micros of the currency.
struct AdValue {
  std::string currencyCode;
  std::int64_t value = 0;
};

/// The assets of a native ad, drawn by the game itself.
struct NativeContent {
  std::string iconTexture;  // texture resource name
  std::string headline;
  std::string body;
};

}  // namespace cb::ads
