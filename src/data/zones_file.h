// The zones file: plain text, one zone after another. A line "zone NAME"
// starts a zone (NAME is the rest of the line, without the blanks around
// it); each further line until the next zone is one ring of it, its corners
// as whole plan pixels x y one after another, at least three. Numbers are
// [+-]digits (32 bits), apart by blanks or commas; parentheses are ignored,
// so the "(120,45)" the viewer shows for a click can be copied as it is.
// Blank lines and lines whose first character that is no blank is '#' are
// skipped, and a '#' on a ring's line starts a comment. A UTF-8 byte-order
// mark and CR LF line ends are fine.
//
//     # the second floor
//     zone Lobby
//     (120,45) (300,45) (300,160) (120,160)
//     (180,80) (220,80) (220,110) (180,110)   # the stair well: a hole
//     zone Corridor north
//     300 45  500 45  500 70  300 70
#pragma once

#include <string>
#include <vector>

#include "data/file_reading.h"
#include "data/input_result.h"
#include "data/zones.h"

// At most this many bytes.
constexpr std::size_t kMaxZonesFileBytes = 16u << 20;

// The zones of `text`, in file order, or the problem ("zones file", `path`,
// the line): a ring before any zone, a number that is none or beyond 32
// bits, an odd count of numbers, fewer than three corners, a zone without a
// name or without a ring, a name given twice.
InputResult<std::vector<Zone>> ParseZones(const std::string& text, const std::string& path);

// The same for the file at `path` (a file that cannot be read, or one
// larger than kMaxZonesFileBytes, is a problem too).
InputResult<std::vector<Zone>> ReadZonesFile(const std::string& path, OpenPolicy policy = OpenPolicy::AnyReadable);
