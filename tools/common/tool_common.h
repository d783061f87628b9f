// tool_common.h - what the data tools (make_model, make_contact_sheet,
// make_soundtrack) share: how a fault is reported, how a line of text is cut
// into words and its numbers read, and how an output file is written.
//
// FAULTS
//   Every function that can fail returns bool and, on failure, fills a
//   ToolError passed by reference: the file at fault, the 1-based line in it
//   (0 when the fault is not on one line, e.g. a file that cannot be opened)
//   and a message saying what is wrong, without the place. On success the
//   ToolError is left as it was. Each tool prints a fault its own way;
//   describeError gives the usual "file:line: message".
//
// WORDS
//   A word is a run of characters other than the word spaces: blank, tab,
//   carriage return, line feed, vertical tab and form feed. Every other byte,
//   NUL and bytes above 0x7f included, belongs to a word. Comments are each
//   format's own business: the callers cut them off before or after
//   splitting.
//
// NUMBERS
//   parseWholeNumber reads one to nine decimal digits and nothing else (no
//   sign, no blank), so the value always fits in 32 bits. parseReal reads a
//   finite number as strtod reads it in the C locale (so "0.75", "-14",
//   "1e-1", and hexadecimal such as "0x1p3" too), the whole word and nothing
//   but the word: it begins with a digit, a sign or a point, and is at most 32
//   characters long; "nan", "inf" and values that overflow or underflow are
//   refused. Neither changes its output on failure.
//
// SHOWING WORDS
//   quoteWord puts a word from an input file into a message: between single
//   quotes, each byte outside printable ASCII and each backslash written as
//   \xHH, and a word longer than 40 bytes cut there and ended by "...". So a
//   binary input never sends raw bytes to a terminal.
//
// WRITING FILES
//   writeFileAtomically writes all of its bytes to a new file in the target's
//   folder, named after the target with a random suffix, flushes it to disk
//   and closes it, checking every step, and only then renames it over the
//   target. So the target either keeps what it held before or holds the new
//   bytes entire, never a part of them. On any failure the temporary file is
//   removed and the ToolError names the target (line 0) and what failed. The
//   new file has the permissions a newly created file gets (0666 less the
//   umask). A SIGINT or SIGTERM while the temporary file exists removes it and
//   then ends the process as that signal does by default; the first call
//   installs the handler for each of the two signals the process does not
//   ignore, and leaves it there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ToolError {
    std::string file;
    int line = 0;
    std::string message;
};

// Fills `error` and returns false, so that a check can end in `return fail(...)`.
bool fail(ToolError &error, const std::string &file, int line, const std::string &message);

// "file:line: message"; "file: message" when the line is 0; the message alone
// when there is no file.
std::string describeError(const ToolError &error);

bool isWordSpace(char c);

// The words of `text`, in order.
std::vector<std::string> splitWords(const std::string &text);

// `text` without the word spaces at its two ends.
std::string trimSpaces(const std::string &text);

std::string quoteWord(const std::string &word);

bool parseWholeNumber(const std::string &word, uint32_t &value);
bool parseReal(const std::string &word, double &value);

bool writeFileAtomically(const std::string &path, const std::string &bytes, ToolError &error);
