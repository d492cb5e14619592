/*
 * Encodes an indexed picture as PNG bytes in memory, then writes them to a file. EncodePng puts
 * the signature first and then the header, palette, pixel and end chunks, in the order PNG
 * requires. Scanlines packs the pixels before zlib compresses them, and PutChunk frames each part.
 */
#include "png.h"

#include <zlib.h>

#include <cstdio>

#include <glyphs/pc_look.h>

namespace pictures {

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1A\n";
constexpr uint8_t BitDepth = 4;
constexpr uint8_t IndexedColour = 3;
constexpr uint8_t NoFilter = 0;

// Most significant byte first, as PNG stores numbers: 720 (2D0h) goes out as 00 00 02 D0.
void PutWord(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>(value >> shift & 0xFF);
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutWord(out, static_cast<uint32_t>(data.size()));
  // Joined so that one crc32 call covers both; the length stays outside the checksum.
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutWord(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// The rows as PNG filters them (each with its filter byte), two pixels a
// byte, the left one high.
std::string Scanlines(const Image& image) {
  std::string raw;
  // Rounding up gives an odd width its half-filled last byte: 5 pixels take 1 + 3 bytes, 720 take
  // 361.
  raw.reserve(static_cast<size_t>(image.Height) * (1 + (image.Width + 1) / 2));
  for (int y = 0; y < image.Height; ++y) {
    raw += static_cast<char>(NoFilter);
    for (int x = 0; x < image.Width; x += 2) {
      const uint8_t right = x + 1 < image.Width ? image.At(x + 1, y) : 0;
      raw += static_cast<char>((image.At(x, y) & 0x0F) << 4 | (right & 0x0F));
    }
  }
  return raw;
}

}  // namespace

std::string EncodePng(const Image& image) {
  std::string png(Signature, sizeof Signature - 1);
  std::string header;
  PutWord(header, static_cast<uint32_t>(image.Width));
  PutWord(header, static_cast<uint32_t>(image.Height));
  header += static_cast<char>(BitDepth);
  header += static_cast<char>(IndexedColour);
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  PutChunk(png, "IHDR", header);

  std::string palette;
  // Pixel values index this list, so its order must match theirs.
  for (const uint32_t rgb : textwin::glyphs::Palette) {
    palette += static_cast<char>(rgb >> 16 & 0xFF);
    palette += static_cast<char>(rgb >> 8 & 0xFF);
    palette += static_cast<char>(rgb & 0xFF);
  }
  PutChunk(png, "PLTE", palette);

  const std::string raw = Scanlines(image);
  uLongf size = compressBound(raw.size());
  std::string compressed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION);
  // compress2 has replaced the capacity in size with the length it produced; the unused tail must
  // not enter the chunk.
  compressed.resize(size);
  PutChunk(png, "IDAT", compressed);
  PutChunk(png, "IEND", "");
  return png;
}

bool WritePng(const std::string& path, const Image& image) {
  const std::string png = EncodePng(image);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose is tested first so that the file is closed even after a short write; it also reports a
  // failed flush.
  if (std::fclose(file) != 0 || !written) {
    std::perror(path.c_str());
    return false;
  }
  return true;
}

}  // namespace pictures
