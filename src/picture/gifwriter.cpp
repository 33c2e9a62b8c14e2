/*
 * Builds a GIF file piece by piece as byte vectors. The caller joins the header from GifScreen, an
 * optional GifLoop block, GifGraphicControl blocks and GifImage frames; each frame LZW-encodes its
 * palette indices and splits the codes into sub-blocks. Numbers of two bytes go out low byte first
 * through Put16, and GifStoredForm finally puts the whole file's length in front of it.
 */
#include "picture/gifwriter.h"

#include <algorithm>
#include <initializer_list>

namespace tintbox {

namespace {

void Put16(TGifBytes& AOut, uint16_t AValue) {
  AOut.push_back(uint8_t(AValue));
  AOut.push_back(uint8_t(AValue >> 8));
}

// A block's fixed leading bytes, with room reserved for what follows them. A
// vector made from a brace list and then grown has GCC 12 warn at -O3 of
// copies out of its bounds that cannot happen.
TGifBytes Start(std::initializer_list<uint8_t> AHead, size_t ARest) {
  TGifBytes out;
  out.reserve(AHead.size() + ARest);
  out.insert(out.end(), AHead);
  return out;
}

void Append(TGifBytes& AOut, const TGifBytes& APart) {
  AOut.insert(AOut.end(), APart.begin(), APart.end());
}

void PutTable(TGifBytes& AOut, const TGifPalette& ATable) {
  for (const auto& c : ATable) AOut.insert(AOut.end(), c.begin(), c.end());
}

}  // namespace

// Codes are packed into bits lowest bit first, and count holds the bits not yet written: under 8
// between calls, so at most 19 are pending. With AMinCodeSize 2, clear is 4 and end is 5, new
// strings take codes from 6 at width 3, and width becomes 4 once code 8 has been assigned.
TGifBytes LzwEncode(int AMinCodeSize, const std::vector<uint8_t>& AIndices) {
  constexpr int MaxCodes = 4096;
  const int clear = 1 << AMinCodeSize, end = clear + 1;
  // FTable[prefix * 256 + index]: the code of prefix followed by index, or -1.
  std::vector<int16_t> table;
  int next = 0, width = 0;
  auto reset = [&] {
    table.assign(size_t(MaxCodes) * 256, -1);
    next = end + 1;
    width = AMinCodeSize + 1;
  };
  TGifBytes out;
  uint32_t bits = 0;
  int count = 0;
  auto emit = [&](int ACode) {
    bits |= uint32_t(ACode) << count;
    for (count += width; count >= 8; count -= 8, bits >>= 8) out.push_back(uint8_t(bits));
  };

  reset();
  emit(clear);
  // An empty index list gives only a clear code and an end code.
  if (!AIndices.empty()) {
    int prefix = AIndices[0];
    for (size_t i = 1; i < AIndices.size(); ++i) {
      const int c = AIndices[i];
      const int found = table[size_t(prefix) * 256 + size_t(c)];
      if (found >= 0) {
        prefix = found;
        continue;
      }
      emit(prefix);
      // Once 4096 codes are used, a clear code is emitted at the width still in use and the table
      // starts over.
      if (next < MaxCodes) {
        table[size_t(prefix) * 256 + size_t(c)] = int16_t(next++);
        if (next > (1 << width) && width < 12) ++width;
      } else {
        emit(clear);
        reset();
      }
      prefix = c;
    }
    emit(prefix);
  }
  emit(end);
  // Flushes the last partial byte, whose high bits are zero.
  if (count > 0) out.push_back(uint8_t(bits));
  return out;
}

// 600 bytes become sub-blocks of 255, 255 and 90, each led by its length; empty data gives only
// the terminator.
TGifBytes GifSubBlocks(const TGifBytes& AData) {
  TGifBytes out;
  for (size_t i = 0; i < AData.size(); i += 255) {
    const size_t n = std::min<size_t>(255, AData.size() - i);
    out.push_back(uint8_t(n));
    out.insert(out.end(), AData.begin() + long(i), AData.begin() + long(i + n));
  }
  out.push_back(0);  // Block Terminator
  return out;
}

// The fewest bits, at least 1, whose power of two holds ACount: 5 colours give 3 and 2 give 1. The
// packed fields store this number minus one.
int GifTableBits(size_t ACount) {
  int bits = 1;
  while ((size_t(1) << bits) < ACount) ++bits;
  return bits;
}

TGifBytes GifScreen(uint16_t AWidth, uint16_t AHeight, const TGifPalette& AGlobal,
                    uint8_t ABackground, const std::string& AVersion) {
  // Reserves room for the version, the seven bytes of size, packed, background and aspect fields,
  // and three bytes for each colour.
  TGifBytes out = Start({'G', 'I', 'F'}, AVersion.size() + 7 + AGlobal.size() * 3);
  out.insert(out.end(), AVersion.begin(), AVersion.end());
  Put16(out, AWidth);
  Put16(out, AHeight);
  uint8_t packed = 0x70;  // Color Resolution: 8 bits
  if (!AGlobal.empty()) packed |= uint8_t(0x80 | (GifTableBits(AGlobal.size()) - 1));
  out.insert(out.end(), {packed, ABackground, 0 /* Pixel Aspect Ratio */});
  PutTable(out, AGlobal);
  return out;
}

// A negative ATransparent clears the transparency flag and writes index 0; ADisposal lands in bits
// 2 to 4.
TGifBytes GifGraphicControl(int ADisposal, int ATransparent, uint16_t ADelay) {
  // Extension Introducer, Graphic Control Label, Block Size.
  TGifBytes out{0x21, 0xF9, 4, uint8_t((ADisposal << 2) | (ATransparent >= 0 ? 1 : 0))};
  Put16(out, ADelay);
  out.push_back(uint8_t(ATransparent >= 0 ? ATransparent : 0));
  out.push_back(0);  // Block Terminator
  return out;
}

TGifBytes GifImage(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight,
                   const std::vector<uint8_t>& AIndices, int AMinCodeSize,
                   const TGifPalette& ALocal, bool AInterlaced) {
  TGifBytes out{0x2C};  // Image Separator
  Put16(out, ALeft);
  Put16(out, ATop);
  Put16(out, AWidth);
  Put16(out, AHeight);
  // 0x40 marks the rows as interlaced; the indices are encoded in the order given.
  uint8_t packed = AInterlaced ? 0x40 : 0;
  if (!ALocal.empty()) packed |= uint8_t(0x80 | (GifTableBits(ALocal.size()) - 1));
  out.push_back(packed);
  PutTable(out, ALocal);
  out.push_back(uint8_t(AMinCodeSize));  // LZW Minimum Code Size
  Append(out, GifSubBlocks(LzwEncode(AMinCodeSize, AIndices)));
  return out;
}

// The block size is written as 11, so AId is expected to be eleven bytes long. ASubBlock's length
// goes in one byte, so it can be at most 255 bytes.
TGifBytes GifApplication(const std::string& AId, const TGifBytes& ASubBlock) {
  // Extension Introducer, Application Extension Label, Block Size.
  TGifBytes out = Start({0x21, 0xFF, 11}, AId.size() + ASubBlock.size() + 2);
  out.insert(out.end(), AId.begin(), AId.end());
  out.push_back(uint8_t(ASubBlock.size()));
  Append(out, ASubBlock);
  out.push_back(0);  // Block Terminator
  return out;
}

TGifBytes GifLoop(uint16_t ACount) {
  // Sub-block 1, followed by ACount low byte first.
  return GifApplication("NETSCAPE2.0", {1, uint8_t(ACount), uint8_t(ACount >> 8)});
}

// A four-byte length, low byte first, then the file itself.
TGifBytes GifStoredForm(const TGifBytes& AGif) {
  const uint32_t n = uint32_t(AGif.size());
  TGifBytes out =
      Start({uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}, AGif.size());
  Append(out, AGif);
  return out;
}

}  // namespace tintbox
