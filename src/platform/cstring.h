// CString: an 8-bit character string with the few operations the program uses.
#pragma once

#include <string>

#include "platform/afx_types.h"

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}  // NOLINT: C strings pass as CStrings
    explicit CString(std::string text) : m_text(std::move(text)) {}

    operator LPCTSTR() const { return m_text.c_str(); }  // NOLINT
    const std::string& Str() const { return m_text; }

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Index of the first occurrence of `sub` (case-sensitive), or -1.
    int Find(const char* sub) const;

    // printf-style formatting into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CString& operator=(const char* text);
    CString& operator+=(const char* text);
    CString& operator+=(const CString& text);
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }

private:
    std::string m_text;
};
