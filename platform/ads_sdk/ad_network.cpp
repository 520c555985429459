#include "platform/ads_sdk/ad_network.h"

namespace cb::ads {

namespace {
AdNetwork* g_network = nullptr;
}

AdNetwork* Network() { return g_network; }
void SetNetwork(AdNetwork* network) { g_network = network; }

}  // namespace cb::ads
