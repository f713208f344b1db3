// The town summary that the main dialog writes when it opens: every neighbour slot's
// name, prototype, texture and life state, then the totals and their check.
#pragma once

class LogSink;
class CListBox;

// The message shown when a slot's texture area and texture signature disagree.
#define BAD_COMBINATION_TEXT "BAD COMBINATION! (please email Vorlin)"

// Writes the summary of the loaded save (g_pSave) into out and changes nothing in the
// save.  False when a slot's texture area and signature disagree: the refusal message
// has been shown and the summary stopped at that slot; the caller must then end the main
// dialog as Cancel, so that nothing is written back.
bool WriteTownSummary(LogSink& out);

// The same into a list box (Windows only).
bool WriteTownSummary(CListBox* list);
