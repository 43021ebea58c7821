#pragma once
// Base of every function object: one portal operation, its request arguments and, after the
// call, its reply values. Serialized under class code "fo", version 1, flag 1; the function
// code selects the operation and travels beside the envelope, never inside it.
#include <cstdint>

#include "portal/HXSerializableImpl.h"

class CHXFunc : public CHXSerializableImpl<CHXFunc, CHXSerializable> {
public:
  static constexpr uint16_t kClassCode = 0x666F;  // "fo"
  static constexpr uint32_t kEncoding = 1;        // direction while the request is written
  static constexpr uint32_t kDecoding = 0;        // direction while the reply is read

  explicit CHXFunc(uint32_t functionCode, uint32_t targetKey = 0, uint8_t flag = kFlagInline)
      : CHXSerializableImpl(kClassCode, 1, flag), m_nFunctionCode(functionCode), m_nTargetKey(targetKey) {}

  void EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) override;
  int DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) override;
  const char* GetClassName() const override { return "CHXFunc"; }

  uint32_t FunctionCode() const { return m_nFunctionCode; }
  uint32_t Direction() const { return m_nDirection; }
  void SetDirection(uint32_t direction) { m_nDirection = direction; }
  bool Encoding() const { return m_nDirection == kEncoding; }
  uint32_t TargetKey() const { return m_nTargetKey; }
  uint32_t Result() const { return m_nResult; }
  void SetResult(uint32_t result) { m_nResult = result; }

private:
  uint32_t m_nFunctionCode;
  uint32_t m_nDirection = kDecoding;
  uint32_t m_nTargetKey;
  uint32_t m_nResult = 0;
};
