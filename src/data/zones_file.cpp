/*
 * Turns the text of a zones file into zones, or into the first problem met and the line to blame
 * for it. ParseZones cuts the text at line feeds and feeds the lines in order to a Parser, which
 * adds each ring to the zone started last, and parsing ends at the first line refused. What only
 * the end of the text can show, no zone at all or a last zone without a ring, is checked by
 * Finish. ReadZonesFile puts the size-limited file read in front of this.
 */
#include "data/zones_file.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "data/input_result.h"

namespace {

constexpr const char* kWhat = "zones file";

// The carriage return is among the blanks, so the one a CR LF line keeps after the cut at the line
// feed goes with the trimming.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool Separator(char c) { return Blank(c) || c == ',' || c == '(' || c == ')'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

class Parser {
public:
    Parser(const std::string& path) : m_path(path) {}

    // False once a line is refused (Problem() says why).
    bool Line(std::string_view line, std::int64_t number) {
        m_number = number;
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() == '#') return true;
        // The word must stand alone or have a blank after it: "zone" by itself goes on to
        // StartZone with an empty name and is refused there, while "zoneA" is handled as a ring
        // line.
        if (trimmed.substr(0, 4) == "zone" && (trimmed.size() == 4 || Blank(trimmed[4])))
            return StartZone(Trimmed(trimmed.substr(4)));
        if (m_zones.empty()) return Fail("a ring before the first 'zone NAME' line");
        std::vector<ZoneCorner> ring;
        if (!Ring(trimmed.substr(0, trimmed.find('#')), ring)) return false;
        m_zones.back().rings.push_back(std::move(ring));
        return true;
    }

    // The zones, once every line is in.
    InputResult<std::vector<Zone>> Finish() {
        const bool whole = m_zones.empty() ? Fail("no 'zone NAME' line: the file holds no zone", 0) : LastZoneHasARing();
        if (!whole) return Problem();
        // Moves the zones out of the parser, so Finish is for one call, after the last line.
        return std::move(m_zones);
    }

    // Only for use after Line or Finish has failed; before that the optional is empty.
    const InputProblem& Problem() const { return *m_problem; }

private:
    bool Fail(const std::string& reason, std::int64_t line = -1) {
        m_problem = InputProblem{kWhat, m_path, line < 0 ? m_number : line, reason};
        return false;
    }

    // Runs when the next zone starts and once more at the end, so it blames the line the zone
    // began on, not the current one.
    bool LastZoneHasARing() {
        if (!m_zones.empty() && m_zones.back().rings.empty())
            return Fail("zone '" + m_zones.back().name + "' has no ring", m_zoneLine);
        return true;
    }

    bool StartZone(std::string_view name) {
        if (!LastZoneHasARing()) return false;
        if (name.empty()) return Fail("a zone without a name");
        if (!m_names.insert(std::string(name)).second) return Fail("zone '" + std::string(name) + "' is named twice");
        m_zones.push_back({std::string(name), {}});
        m_zoneLine = m_number;
        return true;
    }

    // The field must not be empty, since its first character is read unchecked; Ring passes fields
    // of at least one character. A sign with no digit after it is refused.
    static bool Number(std::string_view field, int& value) {
        std::size_t at = field.front() == '+' || field.front() == '-' ? 1 : 0;
        if (at == field.size()) return false;
        std::int64_t magnitude = 0;
        for (; at < field.size(); ++at) {
            if (field[at] < '0' || field[at] > '9') return false;
            magnitude = magnitude * 10 + (field[at] - '0');
            // Checked after every digit, so the 64-bit magnitude cannot overflow however long the
            // field is. The bound is 2147483648, one above the largest int, to let -2147483648
            // through; the test on the signed value then refuses +2147483648.
            if (magnitude > std::int64_t(std::numeric_limits<int>::max()) + 1) return false;
        }
        const std::int64_t signedValue = field.front() == '-' ? -magnitude : magnitude;
        if (signedValue > std::numeric_limits<int>::max()) return false;
        value = int(signedValue);
        return true;
    }

    // Runs of separators are skipped one by one and make no empty fields: "(120,45) (300,45)"
    // gives 120, 45, 300, 45.
    bool Ring(std::string_view text, std::vector<ZoneCorner>& ring) {
        std::vector<int> numbers;
        std::size_t at = 0;
        while (at < text.size()) {
            if (Separator(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && !Separator(text[end])) ++end;
            const std::string_view field = text.substr(at, end - at);
            int value = 0;
            if (!Number(field, value))
                return Fail("'" + std::string(field.substr(0, 40)) + "' is not a whole pixel coordinate ([+-]digits, 32 bits)");
            numbers.push_back(value);
            at = end;
        }
        // The odd count is tested first, so 5 numbers are reported as a broken pair and 4 as too
        // few corners.
        if (numbers.size() % 2 != 0)
            return Fail("a ring's numbers come in pairs x y; this line has " + std::to_string(numbers.size()));
        if (numbers.size() < 6) return Fail("a ring needs at least three corners");
        for (std::size_t i = 0; i < numbers.size(); i += 2) ring.push_back({numbers[i], numbers[i + 1]});
        return true;
    }

    std::string m_path;
    std::int64_t m_number = 0;
    std::int64_t m_zoneLine = 0;
    std::vector<Zone> m_zones;
    std::set<std::string> m_names;
    std::optional<InputProblem> m_problem;
};

}  // namespace

InputResult<std::vector<Zone>> ParseZones(const std::string& text, const std::string& path) {
    std::string_view rest(text);
    // Left in place, the mark would keep a "zone" on the first line from being recognised.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    Parser parser(path);
    std::int64_t number = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (!parser.Line(rest.substr(0, end), ++number)) return parser.Problem();
        // A last line without a line feed gives npos: the substr above took all the rest, and all
        // of it is removed here.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return parser.Finish();
}

InputResult<std::vector<Zone>> ReadZonesFile(const std::string& path, OpenPolicy policy) {
    const InputResult<std::string> text = ReadSmallFile(kWhat, path, kMaxZonesFileBytes, policy);
    if (!text) return text.Problem();
    return ParseZones(text.Value(), path);
}
