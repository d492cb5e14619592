// Key codes as the PC keyboard BIOS delivers them: a character, or for a key
// without one, character 0 followed by its scan code. One table for the line
// editor, its tests and the terminal front end's key map.
// Clashes that matter: Ctrl+H is Backspace (8), Ctrl+M is Enter (13),
// Ctrl+[ is Esc (27), Ctrl+Y is 25.
#pragma once

#include <cstdint>

namespace textwin {

// Characters.
constexpr uint8_t ExtendedKey = 0;  // a scan code follows
constexpr uint8_t BackspaceKey = 8;
constexpr uint8_t TabKey = 9;
constexpr uint8_t EnterKey = 13;
constexpr uint8_t CtrlVKey = 22;
constexpr uint8_t CtrlYKey = 25;
constexpr uint8_t EscKey = 27;
constexpr uint8_t SpaceKey = 32;

// Scan codes of extended keys.
constexpr uint8_t ShiftTabScan = 15;  // Tab's own scan code, without its character
constexpr uint8_t F1Scan = 59;        // F1 to F10 are 59 to 68
constexpr uint8_t F10Scan = 68;
constexpr uint8_t HomeScan = 71;
constexpr uint8_t UpScan = 72;
constexpr uint8_t PageUpScan = 73;
constexpr uint8_t LeftScan = 75;
constexpr uint8_t RightScan = 77;
constexpr uint8_t EndScan = 79;
constexpr uint8_t DownScan = 80;
constexpr uint8_t PageDownScan = 81;
constexpr uint8_t InsertScan = 82;
constexpr uint8_t DeleteScan = 83;
constexpr uint8_t CtrlLeftScan = 115;
constexpr uint8_t CtrlRightScan = 116;

}  // namespace textwin
