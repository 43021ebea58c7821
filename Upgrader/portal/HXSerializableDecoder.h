#pragma once
// Reads one object: its header, then body fields bounded by both the body and the payload end.
// Closing it moves the position to the body end, so bytes a newer writer appended are skipped
// and the next object is read from where it starts.
#include <cstdint>

#include "portal/HXSimpleStreamDecoder.h"

class CHXSerializableDecoder final : public CHXSimpleStreamDecoder {
public:
  explicit CHXSerializableDecoder(CHXSimpleStream& stream) : CHXSimpleStreamDecoder(stream) {}

  // Reads the header word and body length; true when the class code is `classCode`.
  bool Open(uint16_t classCode);
  void Close() override;

  bool IsValid() const { return m_bValid; }
  uint8_t Flag() const { return m_nFlag; }
  uint32_t BodyLength() const { return m_nBodyLength; }

protected:
  uint64_t ReadEnd() const override;

private:
  uint32_t m_nBodyLength = 0;
  bool m_bValid = false;
  uint8_t m_nFlag = 0;
  uint32_t m_nBodyStart = 0;
  bool m_bOpened = false;
};
