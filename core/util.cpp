// The portable shared helpers: progress-line formatting, UTF-16BE text slots and
// big-endian stores.
#include "util.h"

#include <cstdio>
#include <cstring>

#include "afxdebug.h"
#include "byteorder.h"
#include "npcsave.h"

// ---- Progress lines -------------------------------------------------------------------

void FormatLogLine(char* line, const char* format, int a, int b, int c) {
    line[0] = '\0';
    // snprintf cuts the result to LOG_LINE_SIZE - 1 characters and always terminates it.
    std::snprintf(line, LOG_LINE_SIZE, format, a, b, c);
}

void FormatLogLineStr(char* line, const char* format, const char* text) {
    line[0] = '\0';
    std::snprintf(line, LOG_LINE_SIZE, format, text);
}

void SinkPrintf(LogSink& sink, const char* format, int a, int b, int c) {
    char line[LOG_LINE_SIZE];
    // The line lives in this stack buffer, so AddLine must copy it before returning.
    FormatLogLine(line, format, a, b, c);
    sink.AddLine(line);
}

void SinkPrintfStr(LogSink& sink, const char* format, const char* text) {
    char line[LOG_LINE_SIZE];
    FormatLogLineStr(line, format, text);
    sink.AddLine(line);
}

// ---- UTF-16BE text slots --------------------------------------------------------------

bool Utf16BeToAnsi(char* dest, const unsigned char* src) {
    // i indexes both the source units and the destination bytes. Units 0x0048 0x0069 0x0000 give
    // "Hi" and true, while a unit such as 0x3042 stops there with false.
    for (int i = 0;; ++i) {
        const unsigned char high = src[2 * i];
        const unsigned char low = src[2 * i + 1];
        if (high != 0) {
            dest[i] = '\0';
            return false;
        }
        if (low == 0) {
            dest[i] = '\0';
            return true;
        }
        if (i == ANSI_TEXT_SIZE - 1) {
            // A 64th character would leave no room for the NUL: refuse the text.
            dest[i] = '\0';
            return false;
        }
        dest[i] = static_cast<char>(low);
    }
}

void AnsiToUtf16Be(unsigned char* dest, const char* src, int maxChars) {
    // Clears maxChars + 1 units: 18 bytes for a name (8) and 22 for a phrase (10). The terminator
    // unit and every high byte therefore end up zero.
    std::memset(dest, 0, 2 * static_cast<size_t>(maxChars) + 2);
    size_t n = std::strlen(src);
    ASSERT(n <= static_cast<size_t>(maxChars));
    // Past the assert, a longer text is cut to maxChars characters.
    if (n > static_cast<size_t>(maxChars)) n = static_cast<size_t>(maxChars);
    for (size_t i = 0; i < n; ++i)
        dest[2 * i + 1] = static_cast<unsigned char>(src[i]);
    // Set on every call, even when the slot already held the same text.
    g_bModified = 1;
}

// ---- Reason texts ---------------------------------------------------------------------

void CopyReason(char* dest, int capacity, const char* reason) {
    if (!dest || capacity <= 0) return;
    size_t n = std::strlen(reason);
    // Capacity 5 and "too long" give "too " and a NUL, while capacity 1 gives just the NUL.
    if (n > static_cast<size_t>(capacity) - 1) n = static_cast<size_t>(capacity) - 1;
    std::memcpy(dest, reason, n);
    dest[n] = '\0';
}

// ---- Big-endian stores ----------------------------------------------------------------

void PutBE16(unsigned char* dest, int value) {
    // -1 leaves the two bytes at dest as they were.
    if (value == -1) return;
    ASSERT(value >= 0 && value <= 0xFFFF);
    SetBE16(dest, static_cast<uint16_t>(value));
}
