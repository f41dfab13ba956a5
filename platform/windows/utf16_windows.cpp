/*
 * Each conversion calls the same Windows function twice: without a buffer it returns the length
 * needed, then it fills a string of exactly that length.
 */
#include "platform/windows/utf16.h"

#include <windows.h>

#include <cwchar>

std::wstring wide(const std::string& utf8) {
    // The Windows call fails on a size of 0, so empty text returns before it.
    if (utf8.empty()) return std::wstring();
    int size = static_cast<int>(utf8.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring converted(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &converted[0], length);
    return converted;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return std::string();
    int size = static_cast<int>(utf16.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, &converted[0], length, nullptr, nullptr);
    return converted;
}

// A null pointer gives an empty string, because a wstring cannot be built from null.
std::string narrow(const wchar_t* utf16) { return utf16 == nullptr ? std::string() : narrow(std::wstring(utf16)); }
