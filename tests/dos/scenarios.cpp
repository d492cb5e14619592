/*
 * Holds the table of scenarios for the main run and the table of program runs that the hosts
 * choose from by name. The main run calls its scenarios in table order and dumps the state after
 * each, so moving an entry changes the screen that later ones start from. A fatal run is expected
 * to end the program inside its scenario, and its screen is checked and dumped separately
 * afterwards.
 */
#include "scenarios.h"

#include <textwin/pc/pc.h>

#include "checks.h"
#include "report.h"
#include "scenario_list.h"

namespace textwin::conformance {

namespace {

struct Scenario {
  const char* Name;  // at most 8 characters: it names the dump on DOS
  void (*Run)();
};

// In order: each starts from the screen the one before left.
const Scenario MainScenarios[] = {
    {"START", StartState},
    {"INIT", Init},
    {"WRITEAT", WriteAtPositions},
    {"WRAP", ConsoleWrap},
    {"COLOURS", Colours},
    {"CURSOR", CursorShape},
    {"VIDEO", VideoServices},
    {"MEMORY", FarMemory},
    {"RUNS", FarRuns},
    {"HEAP", HeapBlocks},
    {"DELAYS", Delays},
    {"DEVICES", Devices},
    {"SAVE", SaveAndRestore},
    {"FRAMES", FramesAndShadows},
    {"OPEN1", OpenOne},
    {"CLOSE1", CloseOne},
    {"OVERLAP", OverlapOpen},
    {"UNCOVER", OverlapClose},
    {"EDGES", ColoursAndEdges},
    {"EDITFULL", EditFull},
    {"EDITMODE", EditModes},
    {"EDITMOVE", EditMoves},
    {"EDITTRIM", EditTrim},
    {"NINE", NineOpen},
    {"RESTORED", Restored},
};

// Does not check the size of `name`: 8 characters, the dot, 3 of extension and the terminator fill
// the callers' 13 bytes exactly.
void FileName(char* name, const char* base, const char* extension) {
  uint8_t n = 0;
  while (*base != '\0')
    name[n++] = *base++;
  name[n++] = '.';
  while (*extension != '\0')
    name[n++] = *extension++;
  name[n] = '\0';
}

void RunMain() {
  for (const Scenario& scenario : MainScenarios) {
    scenario.Run();
    char name[13];
    FileName(name, scenario.Name, "TXT");
    WriteStateDump(name);
  }
}

bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b)
    ++a, ++b;
  // Equal only if both stopped at their ends: "SAVE" against "SAVE10" stops at the terminator and
  // '1', so they differ. Case counts.
  return *a == *b;
}

}  // namespace

// A null report marks a run that returns; the emulated host goes by it to take the aftermath at
// exit.
const Group Groups[] = {
    {"MAIN", RunMain, nullptr, 0},
    {"OPEN10", OpenTenth, "OpenWindow virhe. OpenWindowInd = 10", 1},
    {"CLOSE0", CloseNone, "CloseWindow virhe. OpenWindowInd = 0", 1},
    {"SAVE10", SaveTenth, "Ikkunan tallennus virhe. IkkunaInd = 10", 0},
    {"RESTORE0", RestoreNone, "Ikkunan palautus virhe. IkkunaInd = 0", 0},
};
const uint8_t GroupCount = sizeof Groups / sizeof Groups[0];

const Group* FindGroup(const char* name) {
  for (const Group& group : Groups) {
    if (Same(group.Name, name)) return &group;
  }
  return nullptr;
}

int RunGroup(const Group& group) {
  group.Run();
  return 0;
}

void WriteFatalAftermath(const Group& group) {
  // Noted before the dump, which writes the notes out. With 25 rows and a distance of 1 the report
  // must stand alone on row 24.
  NoteCheck("report", RowReads(pc::TextRows() - group.ReportRowFromBottom, group.Report));
  char name[13];
  FileName(name, group.Name, "END");
  WriteScreenDump(name);
}

}  // namespace textwin::conformance
