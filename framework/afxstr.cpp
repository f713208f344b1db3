// CString: formatting, string resources and buffer access.
#include "afxwin.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

CString CString::Left(int n) const {
    // substr clamps an n past the end. For example, Left(10) of "abc" gives "abc".
    if (n <= 0) return CString();
    return CString(m_str.substr(0, static_cast<size_t>(n)).c_str());
}

CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    // A start past the end gives an empty string, and a negative count takes the rest. For
    // example, Mid(1) of "abc" gives "bc".
    if (static_cast<size_t>(first) >= m_str.size()) return CString();
    size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
    return CString(m_str.substr(static_cast<size_t>(first), n).c_str());
}

CString CString::Right(int n) const {
    if (n <= 0) return CString();
    size_t len = m_str.size();
    // k is n clamped to the length. For example, Right(2) of "abc" gives "bc" and Right(5) gives
    // "abc".
    size_t k = static_cast<size_t>(n) < len ? static_cast<size_t>(n) : len;
    return CString(m_str.substr(len - k).c_str());
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy, because formatting consumes a va_list. A format
    // error leaves the string empty.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        // n+1 leaves room for the terminator vsnprintf writes, which is then cut off.
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&out[0], out.size(), format, args);
        out.resize(static_cast<size_t>(n));
        m_str.swap(out);
    }
    va_end(args);
}

BOOL CString::LoadString(UINT nID) {
    char buf[4096];
    // A longer resource string is truncated to 4095 characters.
    int n = ::LoadStringA(AfxGetResourceHandle(), nID, buf, sizeof buf);
    if (n <= 0) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(buf, static_cast<size_t>(n));
    return TRUE;
}

char* CString::GetBuffer(int nMinLength) {
    // The buffer only grows, never shrinks.
    if (nMinLength > 0 && m_str.size() < static_cast<size_t>(nMinLength)) m_str.resize(static_cast<size_t>(nMinLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength) {
    // With -1, the length runs to the first NUL written into the buffer.
    if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(nNewLength));
}
