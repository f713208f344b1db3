// Helpers shared by the whole program: progress lines for the main dialog's list, text
// between the save's UTF-16BE slots and 8-bit strings, big-endian stores of item codes,
// and the item-code combo boxes of the editor dialogs.
//
// Everything that touches no window is portable and reachable from the native tests; the
// functions that take a list box, a dialog or a data exchange are Windows only
// (util_win.cpp, itemcombo_win.cpp; library tovrel_util_win).
#pragma once

class CListBox;
class CDialog;
class CDataExchange;

// ---- Progress lines -------------------------------------------------------------------

enum : int { LOG_LINE_SIZE = 256 };  // a line holds at most LOG_LINE_SIZE - 1 characters

// Formats one progress line into line (LOG_LINE_SIZE bytes), cut to 255 characters.
// The format uses at most three integer conversions (pass 0 for unused ones), or one
// string conversion for the Str form.
void FormatLogLine(char* line, const char* format, int a, int b, int c);
void FormatLogLineStr(char* line, const char* format, const char* text);

// Where progress lines go: the main dialog's list box in the program (ListBoxSink,
// util_win.h), a recorder in the native tests.
class LogSink {
public:
    virtual void AddLine(const char* line) = 0;

protected:
    ~LogSink() = default;
};

void SinkPrintf(LogSink& sink, const char* format, int a = 0, int b = 0, int c = 0);
void SinkPrintfStr(LogSink& sink, const char* format, const char* text);

// The same, appended as one entry at the end of a list box (Windows only).
void LogPrintf(CListBox* list, const char* format, int a, int b, int c);
void LogPrintfStr(CListBox* list, const char* format, const char* text);

// ---- UTF-16BE text slots --------------------------------------------------------------

enum : int { ANSI_TEXT_SIZE = 64 };  // destination of Utf16BeToAnsi: 63 characters + NUL

// Converts the UTF-16BE text at src (ended by the unit 0x0000) into dest (ANSI_TEXT_SIZE
// bytes), one byte per unit.  False when a unit before the terminator has a non-zero
// high byte, or when the terminator does not come within the first 64 units; dest is
// NUL-terminated within its 64 bytes either way, but holds no usable text after false.
bool Utf16BeToAnsi(char* dest, const unsigned char* src);

// Clears the slot (maxChars + 1 units), writes src (at most maxChars characters) as
// UTF-16BE and marks the save modified.
void AnsiToUtf16Be(unsigned char* dest, const char* src, int maxChars);

// ---- Reason texts ---------------------------------------------------------------------

// Copies a reason text into the caller's buffer of capacity bytes: cut to capacity - 1
// characters and NUL-terminated.  Nothing when there is no buffer or no room at all.
void CopyReason(char* dest, int capacity, const char* reason);

// ---- Big-endian stores ----------------------------------------------------------------

// Stores value (0..0xFFFF) high byte first; -1 stores nothing.
void PutBE16(unsigned char* dest, int value);

// Stores value high byte first only while the dialog's control nID is enabled (Windows only).
void PutBE16FromCtrl(unsigned char* dest, CDialog* pDlg, int nID, int value);

// ---- Item codes and their combo boxes -------------------------------------------------

// Plain int constants: the dialogs hold item codes in int members.
enum : int {
    ITEM_CODE_STEP = 4,
    ITEM_NONE = 0xFFF1,           // "(none)"; not in the item table
    ITEM_PATTERN_SHIRT = 0x9C80,  // "(pattern shirt)"; not in the item table
};

// Item codes first to last, both included, in steps of ITEM_CODE_STEP.
struct ItemRange {
    unsigned first, last;
};

// Codes never offered: gaps of the item table inside the furniture ranges.
constexpr ItemRange ITEM_SKIP_A{0x9A60, 0x9AEC};
constexpr ItemRange ITEM_SKIP_B{0xB5EC, 0xB70C};

// The ranges the dialogs offer, e.g. FillItemCombo(this, IDC_MUSIC, ITEM_RANGE_MUSIC).
constexpr ItemRange ITEM_RANGE_SHIRT{0xA518, 0xAA7C};
constexpr ItemRange ITEM_RANGE_UMBRELLA{0xAA90, 0xAB14};
constexpr ItemRange ITEM_RANGE_WALLPAPER{0x9FA0, 0xA108};
constexpr ItemRange ITEM_RANGE_FLOORING{0xA2C0, 0xA420};
constexpr ItemRange ITEM_RANGE_MUSIC{0x94B0, 0x95D8};
constexpr ItemRange ITEM_RANGE_FURNITURE_A{0x9960, 0x9BF8};
constexpr ItemRange ITEM_RANGE_FURNITURE_B{0xB3F0, 0xC244};

// True for a code in one of the two skip ranges.
bool IsSkippedItemCode(unsigned code);

// Calls add(ctx, code, name) for every code of the range (in ascending order) that a
// combo box offers: skip ranges, blank entries and entries named "not used" are passed
// over.  Nothing when first > last.
void ForEachOfferedItem(ItemRange range, void (*add)(void* ctx, int code, const char* name), void* ctx);

// The combo boxes (Windows only).  Each fills or reads the dialog's child control nID.
void FillItemCombo(CDialog* pDlg, int nID, ItemRange range);
void FillFurnitureCombo(CDialog* pDlg, int nID);
void AddComboItem(CDialog* pDlg, int nID, int code, const char* text);
void AddNoneItem(CDialog* pDlg, int nID);
void DDX_ItemCode(CDataExchange* pDX, int nID, int& code);
