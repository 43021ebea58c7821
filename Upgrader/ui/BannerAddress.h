#pragma once
// The address of the banner page the main window shows for a language code.
#include <map>
#include <string>
#include <string_view>

#include "ui/WebEndpoints.h"

namespace kd {

// Code -> the banner page's query ("lang=en", ...): ENG, TUR, DEU, ITA and POL, compared byte
// for byte. The table holds queries, not whole addresses, so that the hosts always come from
// the endpoints the caller passes.
using BannerAddressTable = std::map<std::string, std::string, std::less<>>;

// Built once, on first use, safely against concurrent first use; never changed afterwards.
const BannerAddressTable& GetBannerAddressTable();

// The portal launcher page whenever hxlSwitch is 1, whatever the code; otherwise the banner
// page of the code's row, or the empty address for a code without a row (such as "ARB").
std::string GetBannerAddress(const WebEndpoints& endpoints, int hxlSwitch, std::string_view code);

}  // namespace kd
