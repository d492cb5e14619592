// Keys for the host, by text and by name (hosted/pc_keys.h), as the PC keyboard BIOS queues
// them: a character with its scan code, or character 0 and the scan code of
// a key that has no character. Text goes in as its code page 437 bytes with
// scan code 0, as a program that reads characters cannot tell the difference.
#include <string>
#include <vector>

#include <platform/emulated/glyph_table.h>
#include <platform/hosted/pc_keys.h>
#include <platform/hosted/utf8.h>
#include <textwin/testing.h>

#include "session.h"

namespace textwin::testing {

Pc& Pc::Type(std::string_view utf8, Site site) {
  kit::CallSite call(site);
  std::vector<uint16_t> keys;
  for (size_t i = 0; i < utf8.size();) {
    const utf8::Decoded decoded = utf8::Decode(utf8.data() + i, utf8.size() - i);
    const int byte =
        decoded.Result == utf8::Status::Complete ? emulated::ByteForTyped(decoded.Code) : -1;
    if (byte < 0) {
      throw Failure("Type(\"" + std::string(utf8) + "\"): the character at byte " +
                    std::to_string(i) +
                    " has no key on the PC (no byte shows it and none is free)");
    }
    keys.push_back(hosted::KeystrokeOf(0, static_cast<uint8_t>(byte)));
    i += decoded.Length;
  }
  kit::Feed(keys);
  return *this;
}

Pc& Pc::Press(std::string_view names, Site site) {
  kit::CallSite call(site);
  std::vector<uint16_t> keys;
  size_t i = 0;
  while (i < names.size()) {
    if (names[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = std::min(names.find(' ', i), names.size());
    const std::string_view name = names.substr(i, end - i);
    uint16_t key;
    if (!hosted::KeystrokeNamed(name, key)) {
      throw Failure("Press(\"" + std::string(names) + "\"): no key is called \"" +
                    std::string(name) + "\"");
    }
    keys.push_back(key);
    i = end;
  }
  kit::Feed(keys);
  return *this;
}

}  // namespace textwin::testing
