/*
 * Searches, formats and joins text over a std::string, taking a null C string as an empty one in
 * Find, assignment and appending.
 */
#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

int CString::Find(const char* sub) const {
    const auto at = m_text.find(sub ? sub : "");
    return at == std::string::npos ? -1 : int(at);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures and uses up `args`, so the second needs its own copy. m_text
    // changes after both, so arguments may point into it.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        m_text.clear();
        return;
    }
    std::vector<char> buffer(std::size_t(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    m_text.assign(buffer.data(), std::size_t(length));
}

CString& CString::operator=(const char* text) {
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text) {
    m_text += text ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}
