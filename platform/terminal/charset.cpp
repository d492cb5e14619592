#include "charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include <platform/hosted/cp437.h>

#include "screen_encoder.h"

namespace textwin::terminal {

namespace {

// Glyphs of the VT100's line-drawing set, by the letter that selects each
// there, with the stand-in where a terminal lacks it (as curses has them).
struct AcsGlyph {
  char32_t Glyph;
  char Letter;
  char StandIn;
};
const AcsGlyph AcsGlyphs[] = {
    {U'\u25C6', '`', '+'},                                                 // diamond
    {U'\u2592', 'a', ':'},                                                 // checker board
    {U'\u2591', 'a', ':'}, {U'\u2593', 'a', '#'}, {U'\u00B0', 'f', '\''},  // degree
    {U'\u00B1', 'g', '#'},                                                 // plus or minus
    {U'\u2518', 'j', '+'}, {U'\u2510', 'k', '+'}, {U'\u250C', 'l', '+'},  {U'\u2514', 'm', '+'},
    {U'\u253C', 'n', '+'}, {U'\u2500', 'q', '-'}, {U'\u251C', 't', '+'},  {U'\u2524', 'u', '+'},
    {U'\u2534', 'v', '+'}, {U'\u252C', 'w', '+'}, {U'\u2502', 'x', '|'},  {U'\u2264', 'y', '<'},
    {U'\u2265', 'z', '>'}, {U'\u03C0', '{', '*'}, {U'\u2260', '|', '!'},  {U'\u00A3', '}', 'f'},
    {U'\u00B7', '~', 'o'}, {U'\u2219', '~', 'o'}, {U'\u2588', '0', '#'},  {U'\u25A0', '0', '#'},
    {U'\u2190', ',', '<'}, {U'\u2192', '+', '>'}, {U'\u2191', '-', '^'},  {U'\u2193', '.', 'v'},
    {U'\u25C4', ',', '<'}, {U'\u25BA', '+', '>'}, {U'\u25B2', '-', '^'},  {U'\u25BC', '.', 'v'},
};

// The single line piece of the same shape as a double or mixed one: the
// alternate character set has single lines only.
struct Piece {
  char32_t Glyph;
  char32_t Single;
};
const Piece DoublePieces[] = {
    {U'\u2550', U'\u2500'}, {U'\u2551', U'\u2502'}, {U'\u2552', U'\u250C'}, {U'\u2553', U'\u250C'},
    {U'\u2554', U'\u250C'}, {U'\u2555', U'\u2510'}, {U'\u2556', U'\u2510'}, {U'\u2557', U'\u2510'},
    {U'\u2558', U'\u2514'}, {U'\u2559', U'\u2514'}, {U'\u255A', U'\u2514'}, {U'\u255B', U'\u2518'},
    {U'\u255C', U'\u2518'}, {U'\u255D', U'\u2518'}, {U'\u255E', U'\u251C'}, {U'\u255F', U'\u251C'},
    {U'\u2560', U'\u251C'}, {U'\u2561', U'\u2524'}, {U'\u2562', U'\u2524'}, {U'\u2563', U'\u2524'},
    {U'\u2564', U'\u252C'}, {U'\u2565', U'\u252C'}, {U'\u2566', U'\u252C'}, {U'\u2567', U'\u2534'},
    {U'\u2568', U'\u2534'}, {U'\u2569', U'\u2534'}, {U'\u256A', U'\u253C'}, {U'\u256B', U'\u253C'},
    {U'\u256C', U'\u253C'},
};

char32_t SinglePiece(char32_t glyph) {
  for (const Piece& piece : DoublePieces) {
    if (piece.Glyph == glyph) return piece.Single;
  }
  return glyph;
}

const AcsGlyph* FindAcs(char32_t glyph) {
  for (const AcsGlyph& acs : AcsGlyphs) {
    if (acs.Glyph == glyph) return &acs;
  }
  return nullptr;
}

// What the terminal sends for line-drawing letter `letter` (acsc pairs it
// with the character that draws it); 0 where it has none.
char AcsCharacter(const Capabilities& caps, char letter) {
  if (caps.EnterAcs.empty() || caps.ExitAcs.empty()) return 0;
  for (size_t i = 0; i + 1 < caps.AcsPairs.size(); i += 2) {
    if (caps.AcsPairs[i] == letter) return caps.AcsPairs[i + 1];
  }
  return 0;
}

// Whether the terminal draws its line-drawing set while in UTF-8: U8#1 says
// it does not (the Linux console, screen, tmux), and NCURSES_NO_UTF8_ACS,
// set to other than 0, is the user's word for one whose terminfo says
// nothing.
bool DrawsLinesInUtf8(const Capabilities& caps) {
  if (caps.AcsIgnoredInUtf8) return false;
  const char* off = std::getenv("NCURSES_NO_UTF8_ACS");
  return off == nullptr || off[std::strspn(off, "0")] == '\0';
}

// In UTF-8: every glyph as it is, but the single line pieces (the letters j
// to x) in the line-drawing set, where that draws them and its character
// goes as one byte. Double lines have no such form.
void MakeUtf8Tables(const Capabilities& caps, Charset& charset) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = hosted::Cp437ToUnicode(static_cast<uint8_t>(byte));
    charset.Glyphs[byte] = glyph;
    if (glyph < U'\u2500' || glyph > U'\u253C') continue;  // no single line piece
    const AcsGlyph* acs = FindAcs(glyph);
    if (acs == nullptr || acs->Letter < 'j' || acs->Letter > 'x') continue;
    const char drawn = AcsCharacter(caps, acs->Letter);
    if (drawn <= ' ' || drawn >= 0x7F) continue;
    charset.Glyphs[byte] = static_cast<char32_t>(drawn);
    charset.Flags[byte] = AltCharsetFlag;
    charset.Utf8Lines = true;
  }
}

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(handle_);
  }
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  // Converts `in`; false where it cannot be, whole.
  bool Convert(const char* in, size_t inSize, char* out, size_t& outSize) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* from = const_cast<char*>(in);
    char* to = out;
    size_t left = outSize;
    if (iconv(handle_, &from, &inSize, &to, &left) == static_cast<size_t>(-1) || inSize != 0)
      return false;
    outSize -= left;
    return true;
  }

 private:
  iconv_t handle_;
};

// `glyph` as one byte of the set, through `convert`; 0 where it is none.
uint8_t OneByte(Converter& convert, char32_t glyph) {
  char out[8];
  size_t size = sizeof out;
  if (!convert.Convert(reinterpret_cast<const char*>(&glyph), sizeof glyph, out, size) || size != 1)
    return 0;
  const uint8_t byte = static_cast<uint8_t>(out[0]);
  return byte >= 0x20 && byte != 0x7F && !(byte >= 0x80 && byte < 0xA0) ? byte : 0;
}

// The tables for a single-byte `codeset`; false where iconv does not know it.
bool MakeTables(const std::string& codeset, const Capabilities& caps, Charset& charset) {
  // UTF-32 in the machine's order: a char32_t as it lies in memory.
  static_assert(std::endian::native == std::endian::little);
  Converter toSet(codeset.c_str(), "UTF-32LE");
  Converter approximately((codeset + "//TRANSLIT").c_str(), "UTF-32LE");
  // Where the set's own stand-in is no single byte (a multibyte set such as
  // EUC-JP has its umlauts in three), ASCII's.
  Converter inAscii("ASCII//TRANSLIT", "UTF-32LE");
  Converter fromSet("UTF-32LE", codeset.c_str());
  if (!toSet.ok() || !approximately.ok() || !inAscii.ok() || !fromSet.ok()) return false;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = hosted::Cp437ToUnicode(static_cast<uint8_t>(byte));
    char32_t& shown = charset.Glyphs[byte];
    if (glyph >= U' ' && glyph < 0x7F) {
      shown = glyph;  // ASCII, in every set
      continue;
    }
    if (const uint8_t own = OneByte(toSet, glyph)) {
      shown = own;
      continue;
    }
    const AcsGlyph* acs = FindAcs(SinglePiece(glyph));
    if (acs != nullptr) {
      if (const char drawn = AcsCharacter(caps, acs->Letter)) {
        shown = static_cast<uint8_t>(drawn);
        charset.Flags[byte] = AltCharsetFlag;
        continue;
      }
    }
    uint8_t near = OneByte(approximately, glyph);
    if (near == 0) near = OneByte(inAscii, glyph);
    shown = acs != nullptr ? acs->StandIn : near != 0 ? near : '?';
  }
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const char in = static_cast<char>(byte);
    char32_t code = 0;
    size_t size = sizeof code;
    if (!fromSet.Convert(&in, 1, reinterpret_cast<char*>(&code), size) || size != sizeof code)
      continue;
    const int ch = hosted::UnicodeToCp437(code);
    if (ch >= 0x20) charset.Typed[byte - 0x80] = static_cast<uint8_t>(ch);
  }
  return true;
}

}  // namespace

std::string LocaleCodeset() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";  // the C locale's
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

bool LoadCharset(const std::string& codeset, const Capabilities& caps, Charset& charset) {
  charset = Charset{};
  charset.Utf8 = codeset == "UTF-8" || codeset == "utf8";
  if (charset.Utf8) {
    if (DrawsLinesInUtf8(caps)) MakeUtf8Tables(caps, charset);
    return true;
  }
  // Transliteration follows the thread's locale, and the C locale's knows
  // next to nothing ('?' for a umlaut): C.UTF-8's, while the tables are made.
  const locale_t transliterating = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  const locale_t before = transliterating != static_cast<locale_t>(0) ? uselocale(transliterating)
                                                                      : static_cast<locale_t>(0);
  const bool known = MakeTables(codeset, caps, charset);
  if (transliterating != static_cast<locale_t>(0)) {
    uselocale(before);
    freelocale(transliterating);
  }
  if (!known) charset = Charset{};
  return known;
}

void NarrowToBytes(std::string& out) {
  size_t to = 0;
  for (size_t from = 0; from < out.size(); ++from, ++to) {
    const uint8_t byte = static_cast<uint8_t>(out[from]);
    if ((byte == 0xC2 || byte == 0xC3) && from + 1 < out.size() &&
        (static_cast<uint8_t>(out[from + 1]) & 0xC0) == 0x80) {
      out[to] = static_cast<char>((byte & 0x03) << 6 | (out[from + 1] & 0x3F));
      ++from;
    } else {
      out[to] = out[from];
    }
  }
  out.resize(to);
}

}  // namespace textwin::terminal
