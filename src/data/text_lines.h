// The plain way of reading the text files, one character at a time: in text
// mode, where a carriage return before a line feed belongs to the line end,
// and with a fixed line buffer, so that a longer line comes in pieces. The
// readers use the faster LineReader; this stays as the rule it must follow.
#pragma once

#include <cstdio>

// Like fgets(buffer, size, file) on a text-mode stream: at most size - 1
// characters, up to and including a line feed; "\r\n" arrives as "\n".
// Returns false at the end of the file or on a read error.
bool ReadTextLine(char* buffer, int size, FILE* file);

// Cuts `line` in place at runs of space, comma, tab and line feed, like
// strtok with those delimiters, keeping at most `max` fields. Returns the
// number kept.
int SplitFields(char* line, char** fields, int max);

// The value of a field as atoi reads it: optional blanks and sign, then
// decimal digits up to the first other character; 0 if there are none.
// Out of range it keeps the low 32 bits of the saturated 64-bit value,
// as the C library here does, without undefined behaviour.
int FieldValue(const char* field);
// The same for the field [begin, end), which need not be followed by a NUL.
int FieldValue(const char* begin, const char* end);
