// screen_picture: a screen dump (screen_shot.h) drawn as a PNG file, the
// cursor in it where the BIOS had it.
//   screen_picture <dump> <picture.png>
#include <cstdio>

#include "png.h"
#include "screen_shot.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: screen_picture <dump> <picture.png>\n", stderr);
    return 2;
  }
  pictures::TextScreen screen;
  if (!pictures::ReadDump(argv[1], screen)) return 1;
  return pictures::WritePng(argv[2], pictures::DrawScreen(screen, true)) ? 0 : 1;
}
