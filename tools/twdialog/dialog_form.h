// twdialog in dialog's form: dialog's command line read as twdialog's own
// (whiptail's) words, one command line a widget (--and-widget separates
// them), with what dialog adds kept beside: its buttons, its text handling
// (blanks collapsed, \Z codes), where the answer goes and how it is
// written. Options dialog takes that change nothing on the PC screen are
// accepted and ignored; one it does not take is refused by the parser as in
// the whiptail form. Texts stay in the machine's encoding here.
#pragma once

#include "command_line.h"
#include "message.h"
#include "request.h"

namespace twdialog {

constexpr uint8_t MostWidgets = 16;

struct DialogWidget {
  int Argc = 0;
  const char** Argv = nullptr;  // argv[0] is the program's name
  // --item-help: each item's help text, taken out of the item's words.
  const char** ItemHelp = nullptr;
  uint16_t ItemHelpCount = 0;
};

// What dialog's form adds to each Request, from the options of all widgets.
struct DialogSettings {
  bool Stdout = false;  // the answer on standard output
  uint16_t SleepSeconds = 0;
  uint16_t TimeoutSeconds = 0;  // 0: none
  int InputFd = 0;              // the gauge's input
  bool HelpButton = false, ExtraButton = false, HelpStatus = false, ItemHelp = false;
  const char* HelpLabel = nullptr;
  const char* ExtraLabel = nullptr;
  const char* ExitLabel = nullptr;
  const char* Separator = "\t";      // between widgets' answers
  const char* DateFormat = nullptr;  // --date-format, for a calendar's answer
  const char* TimeFormat = nullptr;  // --time-format, for a timebox's
};

struct DialogCommand {
  DialogWidget Widgets[MostWidgets];
  uint8_t Count = 0;
  DialogSettings Settings;
};

// True when the program's name says dialog ("dialog", "...-dialog", with
// any folder and ".com" or ".exe") or the first argument is --dialog.
bool CalledAsDialog(int argc, const char* const* argv);

// Turns dialog's command line into one whiptail-form command line a widget.
// Run for --help and --version too; Error with `error` naming the mistake.
Parsed TranslateDialog(int argc, const char* const* argv, Store& store, DialogCommand& out,
                       Message& error);

// dialog's own text handling of TEXT: tabs as blanks, runs of blanks as one
// (unless noCollapse), "\n" as a line break, a line end kept unless the
// text has a "\n" (then it is a blank, as dialog has it, unless crWrap);
// --trim also drops blanks at a line's start. With colours, the \Z codes are
// taken out. A new string in `store`, or nullptr when it is full.
struct TextHandling {
  bool NoCollapse = false, CrWrap = false, Trim = false, Colours = false;
};
const char* DialogText(const char* text, const TextHandling& how, Store& store);

}  // namespace twdialog
