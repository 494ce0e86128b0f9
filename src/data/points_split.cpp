/*
 * Cuts one line into string_views kept in the splitter's own array and reports their number
 * through count. Unquoted fields point into the caller's buffer and quoted ones into m_unquoted,
 * so that buffer must outlive them, and the next call of either method overwrites the array. After
 * false, count and the array may be partly filled.
 */
#include "data/points_split.h"

#include <cstring>

namespace points_detail {

bool LineSplitter::SplitPlain(const char* p, const char* end, std::size_t& count) {
    count = 0;
    for (;;) {
        // After a trailing comma p equals end, the search spans no bytes and one last empty field
        // is made: a,b, gives three.
        const char* comma = static_cast<const char*>(std::memchr(p, ',', std::size_t(end - p)));
        const char* fieldEnd = comma ? comma : end;
        const char* b = p;
        const char* e = fieldEnd;
        while (b < e && IsSpace(*b)) ++b;
        while (e > b && IsSpace(e[-1])) --e;
        if (count == m_fields.size()) return false;
        m_fields[count++] = std::string_view(b, std::size_t(e - b));
        if (!comma) return true;
        p = comma + 1;
    }
}

bool LineSplitter::Split(const char* p, const char* end, std::size_t& count) {
    count = 0;
    m_unquoted.clear();
    // Unquoting only drops characters, so the line's length bounds what all its quoted fields
    // append, and no reallocation can move an earlier field's text.
    m_unquoted.reserve(std::size_t(end - p));  // views into it stay valid
    for (;;) {
        while (p < end && IsSpace(*p)) ++p;
        if (count == m_fields.size()) return false;
        if (p < end && *p == '"') {
            if (!Quoted(p, end, m_fields[count++])) return false;
            while (p < end && IsSpace(*p)) ++p;
            if (p < end && *p != ',') return false;
        } else {
            const char* b = p;
            while (p < end && *p != ',') {
                if (*p == '"' || *p == '\r') return false;
                ++p;
            }
            const char* e = p;
            while (e > b && IsSpace(e[-1])) --e;
            m_fields[count++] = std::string_view(b, std::size_t(e - b));
        }
        if (p == end) return true;
        ++p;  // the comma
    }
}

bool LineSplitter::Quoted(const char*& p, const char* end, std::string_view& field) {
    const std::size_t start = m_unquoted.size();
    for (++p; p < end; ++p) {
        if (*p == '\r') return false;
        if (*p != '"') {
            m_unquoted += *p;
            continue;
        }
        // The bound keeps the look-ahead inside the line, so a quote as its last character closes
        // the field.
        if (p + 1 < end && p[1] == '"') {
            m_unquoted += '"';
            ++p;
            continue;
        }
        ++p;
        field = std::string_view(m_unquoted.data() + start, m_unquoted.size() - start);
        return true;
    }
    return false;  // open at the line end: the line reading carries it on
}

}  // namespace points_detail
