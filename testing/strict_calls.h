// The toolkit's calls that strict mode checks (strict.cpp), each with its
// symbol and its parameters: X(name, symbol, parameters). The kit's link
// wraps each symbol (testing/CMakeLists.txt reads them from this list), so
// a call whose signature changes fails the kit's link until its symbol is
// written anew here.
#pragma once

// clang-format off
#define TEXTWIN_STRICT_CALLS(X)                                                               \
  X(InitScreen, _ZN7textwin10InitScreenEv, ())                                                \
  X(OpenWindow, _ZN7textwin10OpenWindowEhhhhhh,                                               \
    (uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t))                                   \
  X(CloseWindow, _ZN7textwin11CloseWindowEv, ())                                              \
  X(RestoreScreen, _ZN7textwin13RestoreScreenEv, ())                                          \
  X(WriteAt, _ZN7textwin7WriteAtEhhRKNS_4TextE, (uint8_t, uint8_t, const Text&))              \
  X(EditLine, _ZN7textwin8EditLineEhhRNS_4TextEshRh,                                          \
    (uint8_t, uint8_t, Text&, int16_t, uint8_t, uint8_t&))                                    \
  X(SetWindow, _ZN7textwin9SetWindowEhhhh, (uint8_t, uint8_t, uint8_t, uint8_t))              \
  X(MoveCursor, _ZN7textwin10MoveCursorEhh, (uint8_t, uint8_t))                               \
  X(ClearWindow, _ZN7textwin11ClearWindowEv, ())                                              \
  X(ClearToLineEnd, _ZN7textwin14ClearToLineEndEv, ())                                        \
  X(WriteChar, _ZN7textwin9WriteCharEh, (uint8_t))                                            \
  X(WriteText, _ZN7textwin9WriteTextERKNS_4TextE, (const Text&))                              \
  X(WriteNumber, _ZN7textwin11WriteNumberEi, (int32_t))                                       \
  X(NewLine, _ZN7textwin7NewLineEv, ())                                                       \
  X(DrawDoubleFrame, _ZN7textwin15DrawDoubleFrameEhhhh, (uint8_t, uint8_t, uint8_t, uint8_t)) \
  X(DrawSingleFrame, _ZN7textwin15DrawSingleFrameEhhhh, (uint8_t, uint8_t, uint8_t, uint8_t)) \
  X(SaveArea, _ZN7textwin8SaveAreaEhhhh, (uint8_t, uint8_t, uint8_t, uint8_t))
// clang-format on
