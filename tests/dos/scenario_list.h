// The scenarios, by subsystem; scenarios.cpp puts them in order and in runs.
#pragma once

namespace textwin::conformance {

// Screen and console (screen_scenarios.cpp).
void StartState();
void Init();
void WriteAtPositions();
void ConsoleWrap();
void Colours();
void CursorShape();
void VideoServices();
void FarMemory();
void FarRuns();
void HeapBlocks();
void Delays();
void Devices();

// Window manager (window_scenarios.cpp).
void SaveAndRestore();
void FramesAndShadows();
void OpenOne();
void CloseOne();
void OverlapOpen();
void OverlapClose();
void ColoursAndEdges();
void NineOpen();
void Restored();

// Line editor (editor_scenarios.cpp).
void EditFull();
void EditModes();
void EditMoves();
void EditTrim();

// Fatal runs: each sets the screen up and misuses a stack.
void OpenTenth();
void CloseNone();
void SaveTenth();
void RestoreNone();

}  // namespace textwin::conformance
