// What one run of twdialog asks for: the box, its texts in code page 437,
// its sizes and items, and the options that change how it looks and answers.
// The command line fills it in (command_line.h); the boxes read it
// (boxes.h). Every text lives in the Store it was taken from, so a Request is
// only as long-lived as that store.
#pragma once

#include <cstddef>
#include <cstdint>

namespace twdialog {

// A run of code page 437 bytes, not terminated.
struct Bytes {
  const uint8_t* Data = nullptr;
  uint32_t Length = 0;
};

bool SameBytes(const Bytes& a, const Bytes& b);

// The line break inside a converted text; "\n" written as two characters
// means the same in TEXT.
constexpr uint8_t LineBreak = 0x0A;

enum class Box : uint8_t {
  None,
  Message,       // --msgbox
  YesNo,         // --yesno
  Info,          // --infobox
  Input,         // --inputbox
  Password,      // --passwordbox
  TextFile,      // --textbox
  Menu,          // --menu
  Check,         // --checklist
  Radio,         // --radiolist
  Gauge,         // --gauge
  Range,         // --rangebox
  Mixed,         // --mixedgauge
  Pause,         // --pause
  Calendar,      // --calendar
  Time,          // --timebox
  FileSelect,    // --fselect
  FolderSelect,  // --dselect
  Progress,      // --progressbox
  Program,       // --programbox
  Tail,          // --tailbox
  Edit,          // --editbox
  Tree,          // --treeview
  Build,         // --buildlist
  Form,          // --form
  MixedForm,     // --mixedform
  PasswordForm,  // --passwordform
  InputMenu,     // --inputmenu
};

struct Item {
  Bytes Tag;
  Bytes Label;
  bool On = false;    // ticked or chosen; a menu's item chosen with OK is marked so too
  uint8_t Depth = 0;  // a tree's: 0 at its root
};

// One label and field of a form (form.h): where each stands, in rows and
// columns from 1 inside the form's area; the field's shown length (0: as
// long as its text, below 0: that many columns, both read-only) and what it
// holds at most (0: as many as it shows).
struct FormField {
  Bytes Label;
  uint16_t LabelRow = 0, LabelColumn = 0;
  Bytes Init;
  uint16_t FieldRow = 0, FieldColumn = 0;
  int16_t Shown = 0;
  uint16_t Room = 0;
  uint8_t Type = 0;  // FieldHidden | FieldReadOnly, as --mixedform gives it
};
constexpr uint8_t FieldHidden = 1;
constexpr uint8_t FieldReadOnly = 2;

// The exit statuses scripts test.
constexpr int StatusOk = 0;      // OK or Yes
constexpr int StatusCancel = 1;  // Cancel or No
constexpr int StatusHelp = 2;    // dialog's Help button
constexpr int StatusExtra = 3;   // dialog's Extra button
constexpr int StatusEsc = 255;   // Esc, and every error

constexpr int StandardError = 2;

struct Request {
  Box Kind = Box::None;
  Bytes Text;           // the question, or the file's contents for --textbox
  uint16_t Height = 0;  // the box's own rows and columns, frame included;
  uint16_t Width = 0;   // 0 sizes the box to what it holds
  uint16_t ListHeight = 0;
  Bytes Init;           // --inputbox, --passwordbox: the text to start from
  uint8_t Percent = 0;  // --gauge
  int32_t RangeMin = 0, RangeMax = 0, RangeValue = 0;  // --rangebox
  uint16_t Seconds = 0;                                // --pause
  const char* Path = nullptr;  // --tailbox: the file followed, named as given

  Item* Items = nullptr;
  uint16_t ItemCount = 0;
  FormField* Fields = nullptr;  // a form's, with ListHeight its area's rows
  uint16_t FieldCount = 0;

  Bytes Title, Backtitle;
  Bytes YesLabel, NoLabel, OkLabel, CancelLabel;
  bool HasTitle = false;  // --title '' draws an empty title bar
  Bytes DefaultItem;
  bool HasDefaultItem = false;
  bool DefaultNo = false, NoCancel = false, NoItem = false, NoTags = false;
  bool SeparateOutput = false, ScrollText = false, FullButtons = false;
  bool TopLeft = false, Clear = false;
  uint8_t Capitalise = 0;  // the line editor's mode for --inputbox
  // For prompt's box, which twdialog's command line does not ask for: a
  // field narrower than the box (0: as wide as the box's inside allows),
  // and no buttons, so that Enter answers and Esc leaves.
  uint8_t FieldWidth = 0;
  uint16_t FieldRoom = 0;  // what the field holds at most (0: FieldCapacity)
  bool NoButtons = false;
  int OutputFd = StandardError;
  // dialog's form (dialog_form.h): its keys and answers, and the buttons it
  // adds, Extra after OK and Help last.
  bool DialogForm = false;
  bool HelpButton = false, ExtraButton = false, HelpStatus = false;
  Bytes HelpLabel, ExtraLabel;
  Bytes* ItemHelps = nullptr;   // --item-help: an item's text for Help, ItemCount of them
  uint16_t SleepSeconds = 0;    // the box stays this long once answered
  uint16_t TimeoutSeconds = 0;  // a box taking keys ends as Esc after this long (0: never)
  // --calendar DAY MONTH YEAR, --timebox HOUR MINUTE SECOND: a value below
  // 0 (and a day or year of 0) takes today's or now's.
  int32_t When[3] = {-1, -1, -1};
  Bytes WhenFormat;  // --date-format, --time-format: the answer's form, strftime's
};

// A bump allocator over storage the machine provides; nothing is freed.
class Store {
 public:
  void Reset(uint8_t* base, uint32_t size) {
    base_ = base;
    size_ = size;
    used_ = 0;
  }
  // nullptr when there is no room left.
  uint8_t* Take(uint32_t bytes);
  uint32_t Left() const { return size_ - used_; }
  template <typename T>
  T* TakeArray(uint32_t count) {
    constexpr uint32_t align = alignof(T);
    used_ = (used_ + align - 1) / align * align;
    if (count > (size_ - used_) / sizeof(T)) return nullptr;
    T* array = reinterpret_cast<T*>(base_ + used_);
    used_ += count * static_cast<uint32_t>(sizeof(T));
    for (uint32_t i = 0; i < count; ++i)
      array[i] = T{};
    return array;
  }

 private:
  uint8_t* base_ = nullptr;
  uint32_t size_ = 0;
  uint32_t used_ = 0;
};

}  // namespace twdialog
