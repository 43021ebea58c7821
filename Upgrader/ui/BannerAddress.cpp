#include "ui/BannerAddress.h"

namespace kd {

const BannerAddressTable& GetBannerAddressTable() {
  // A function-local static is initialised exactly once, even when first calls race.
  static const BannerAddressTable table{
      {"ENG", "lang=en"}, {"TUR", "lang=tr"}, {"DEU", "lang=de"}, {"ITA", "lang=en"}, {"POL", "lang=en"},
  };
  return table;
}

std::string GetBannerAddress(const WebEndpoints& endpoints, int hxlSwitch, std::string_view code) {
  if (hxlSwitch == 1) return PortalLauncherAddress(endpoints);
  const BannerAddressTable& table = GetBannerAddressTable();
  const auto row = table.find(code);
  return row == table.end() ? std::string() : BannerAddress(endpoints, row->second);
}

}  // namespace kd
