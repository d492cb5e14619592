// glyph_table: the code page 437 glyph set, 8 x 16, written as a plain text
// table from console fonts in PSF form (version 1 or 2, uncompressed, with
// their Unicode tables), so that any renderer of the PC screen can read it.
//   glyph_table <font.psf>... > cp437-8x16.txt
//   glyph_table --beyond <font.psf>... > beyond-8x16.txt
// Each byte's glyph is the one its Unicode character (as this project maps
// code page 437) has in the first font that has it; a few characters no font
// has are taken in the look of a near twin. Exit status 1 when a font cannot
// be read or some byte finds no glyph: the table is then not written.
// With --beyond, the glyphs a program may load in place of code page 437's:
// every character of the Latin, Greek and Cyrillic blocks and of the
// punctuation and symbol blocks below that some font has, from the first
// font that has it, one line a character in the order of their codes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <platform/hosted/cp437.h>

namespace {

constexpr uint16_t Psf1Magic = 0x0436;
constexpr uint8_t Psf1HasUnicodeTable = 0x02;
constexpr uint8_t Psf1Has512Glyphs = 0x01;
constexpr uint16_t Psf1SequenceStart = 0xFFFE;
constexpr uint16_t Psf1GlyphEnd = 0xFFFF;
constexpr uint32_t Psf2Magic = 0x864AB572;
constexpr uint32_t Psf2HasUnicodeTable = 0x01;
constexpr uint8_t Psf2SequenceStart = 0xFE;
constexpr uint8_t Psf2GlyphEnd = 0xFF;
constexpr uint32_t GlyphWidth = 8;
constexpr uint32_t GlyphHeight = 16;

// Characters of code page 437 that some fonts have only as a near twin: the
// pointers 10h and 11h drawn as the triangles that point the same way.
const std::map<char32_t, char32_t> Twins = {
    {0x25BA, 0x25B6},
    {0x25C4, 0x25C0},
};

struct Font {
  std::string path;
  std::vector<std::vector<uint8_t>> glyphs;  // 16 rows each, bit 7 the leftmost pixel
  std::map<char32_t, size_t> byCharacter;    // the first glyph a character names
};

uint8_t Byte(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }
uint16_t Half(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}
uint32_t Word(const std::string& bytes, size_t at) {
  return Half(bytes, at) | static_cast<uint32_t>(Half(bytes, at + 2)) << 16;
}

// Sequences of combining characters in the Unicode tables are not single
// glyphs: only the characters before an entry's first sequence count.

// One glyph's entry in a version 1 table: UCS-2 characters.
void ReadPsf1Characters(const std::string& bytes, size_t& at, size_t glyph, Font& font) {
  bool inSequence = false;
  for (; at + 1 < bytes.size(); at += 2) {
    const uint16_t code = Half(bytes, at);
    if (code == Psf1GlyphEnd) {
      at += 2;
      return;
    }
    if (code == Psf1SequenceStart) inSequence = true;
    if (!inSequence) font.byCharacter.emplace(code, glyph);
  }
}

// One glyph's entry in a version 2 table: UTF-8 characters.
void ReadPsf2Characters(const std::string& bytes, size_t& at, size_t glyph, Font& font) {
  bool inSequence = false;
  while (at < bytes.size()) {
    const uint8_t lead = Byte(bytes, at);
    if (lead == Psf2GlyphEnd) {
      ++at;
      return;
    }
    if (lead == Psf2SequenceStart) {
      inSequence = true;
      ++at;
      continue;
    }
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 1; i <= more && at + i < bytes.size(); ++i)
      code = code << 6 | (Byte(bytes, at + i) & 0x3F);
    at += 1 + more;
    if (!inSequence) font.byCharacter.emplace(code, glyph);
  }
}

// The glyphs' layout in the file, whichever version it is.
struct Layout {
  uint32_t headerSize, count, glyphSize, width, height;
  bool hasTable, utf8;
};

bool ReadLayout(const std::string& bytes, Layout& layout) {
  if (bytes.size() >= 4 && Half(bytes, 0) == Psf1Magic) {
    const uint8_t mode = Byte(bytes, 2);
    layout = {4,
              mode & Psf1Has512Glyphs ? 512u : 256u,
              Byte(bytes, 3),
              8,
              Byte(bytes, 3),
              (mode & Psf1HasUnicodeTable) != 0,
              false};
    return true;
  }
  if (bytes.size() >= 32 && Word(bytes, 0) == Psf2Magic) {
    layout = {Word(bytes, 8),
              Word(bytes, 16),
              Word(bytes, 20),
              Word(bytes, 28),
              Word(bytes, 24),
              (Word(bytes, 12) & Psf2HasUnicodeTable) != 0,
              true};
    return true;
  }
  return false;
}

bool Load(const std::string& path, Font& font) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Layout layout;
  if (!ReadLayout(bytes, layout)) {
    std::fprintf(stderr, "glyph_table: %s is no PSF font\n", path.c_str());
    return false;
  }
  const size_t tableStart = layout.headerSize + size_t{layout.count} * layout.glyphSize;
  if (layout.width != GlyphWidth || layout.height != GlyphHeight ||
      layout.glyphSize != GlyphHeight || !layout.hasTable || bytes.size() < tableStart) {
    std::fprintf(stderr, "glyph_table: %s is not an 8x16 font with a Unicode table\n",
                 path.c_str());
    return false;
  }
  font.path = path;
  for (uint32_t g = 0; g < layout.count; ++g) {
    const auto* rows =
        reinterpret_cast<const uint8_t*>(bytes.data()) + layout.headerSize + g * layout.glyphSize;
    font.glyphs.emplace_back(rows, rows + layout.glyphSize);
  }
  size_t at = tableStart;
  for (uint32_t g = 0; g < layout.count; ++g) {
    if (layout.utf8) {
      ReadPsf2Characters(bytes, at, g, font);
    } else {
      ReadPsf1Characters(bytes, at, g, font);
    }
  }
  return true;
}

const std::vector<uint8_t>* Find(const std::vector<Font>& fonts, char32_t code) {
  for (const Font& font : fonts) {
    const auto found = font.byCharacter.find(code);
    if (found != font.byCharacter.end()) return &font.glyphs[found->second];
  }
  return nullptr;
}

// The blocks --beyond takes, first to last character.
struct Block {
  char32_t first, last;
};
constexpr Block BeyondBlocks[] = {
    {0x00A0, 0x024F},  // Latin-1 Supplement, Latin Extended-A and -B
    {0x0370, 0x03FF},  // Greek and Coptic
    {0x0400, 0x052F},  // Cyrillic and its supplement
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x2010, 0x205E},  // General Punctuation
    {0x20A0, 0x20BF},  // Currency Symbols
    {0x2100, 0x214F},  // Letterlike Symbols
};

std::string Rows(const std::vector<uint8_t>& glyph) {
  std::string hex;
  char pair[4];
  for (uint8_t row : glyph) {
    std::snprintf(pair, sizeof pair, "%02X", row);
    hex += pair;
  }
  return hex;
}

int Beyond(const std::vector<Font>& fonts) {
  std::string table =
      "# Glyphs beyond code page 437, 8 x 16 pixels: one line a character, its\n"
      "# code, then its 16 rows top first as hex, bit 7 the leftmost pixel.\n";
  char line[32];
  for (const Block& block : BeyondBlocks) {
    for (char32_t code = block.first; code <= block.last; ++code) {
      const std::vector<uint8_t>* glyph = Find(fonts, code);
      if (glyph == nullptr) continue;
      std::snprintf(line, sizeof line, "U+%04X ", static_cast<unsigned>(code));
      table += line + Rows(*glyph) + '\n';
    }
  }
  std::fputs(table.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool beyond = argc > 1 && std::string(argv[1]) == "--beyond";
  const int first = beyond ? 2 : 1;
  std::vector<Font> fonts(argc - first);
  for (int i = first; i < argc; ++i) {
    if (!Load(argv[i], fonts[i - first])) return 1;
  }
  if (beyond) return Beyond(fonts);
  std::string table =
      "# Code page 437 glyphs, 8 x 16 pixels: one line a byte, its Unicode character,\n"
      "# then its 16 rows top first as hex, bit 7 the leftmost pixel.\n";
  bool complete = true;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code = textwin::hosted::Cp437ToUnicode(static_cast<uint8_t>(byte));
    const std::vector<uint8_t>* glyph = Find(fonts, code);
    const auto twin = Twins.find(code);
    if (glyph == nullptr && twin != Twins.end()) glyph = Find(fonts, twin->second);
    if (glyph == nullptr) {
      std::fprintf(stderr, "glyph_table: no font has U+%04X, byte %02X\n",
                   static_cast<unsigned>(code), byte);
      complete = false;
      continue;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%02X U+%04X ", byte, static_cast<unsigned>(code));
    table += line + Rows(*glyph) + '\n';
  }
  if (!complete) return 1;
  std::fputs(table.c_str(), stdout);
  return 0;
}
