#pragma once
// Tells the portal which locale and region the launcher runs in (function code 0x2104).
// Request: locale code, region code. Reply: the result only.
#include "portal/HXFunc.h"

class CHXSetLocaleFunc final : public CHXSerializableImpl<CHXSetLocaleFunc, CHXFunc> {
public:
  static constexpr uint32_t kFunctionCode = 0x2104;

  CHXSetLocaleFunc(uint32_t locale, uint32_t region, uint8_t flag = kFlagInline)
      : CHXSerializableImpl(kFunctionCode, 0, flag), m_nLocale(locale), m_nRegion(region) {}

  void EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) override;
  int DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) override;
  const char* GetClassName() const override { return "CHXSetLocaleFunc"; }

  uint32_t m_nLocale;
  uint32_t m_nRegion;
};
