/*
 * Brings texts from the system into the form the command uses: error reasons as one line,
 * arguments without the program's name. On Windows, Wide and Utf8 convert in the two directions,
 * and both the reasons and the arguments pass through Utf8; elsewhere the bytes are taken as they
 * are.
 */
#include "cli/system_text.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace truba::cli {

namespace {

// Cuts the end first, so a closing line break vanishes instead of becoming a space: "Access
// denied.\r\n" gives "Access denied". Breaks inside the text become spaces.
std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    for (char &c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

std::string ReasonOf(int error)
{
    return OneLine(std::strerror(error));
}

#ifdef _WIN32
std::wstring Wide(std::string_view utf8)
{
    // The Windows call fails on a length of zero, so an empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call only measures and the second fills. The length is given, so no closing zero
    // is counted.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

namespace {

std::string Utf8(const wchar_t *wide, int length)
{
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::string WindowsReasonOf(unsigned long error)
{
    wchar_t *text = nullptr;
    // Windows allocates the text, hence LocalFree below, which accepts null when the call failed.
    // Inserts are ignored because no arguments are given for them.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string reason = length > 0 ? Utf8(text, static_cast<int>(length)) : "error " + std::to_string(error);
    LocalFree(text);
    return OneLine(reason);
}

std::vector<std::string> Utf8Arguments(int argc, char *argv[])
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // If the wide command line can't be split, argv is used unconverted.
    if (wide == nullptr) {
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8(wide[i], static_cast<int>(wcslen(wide[i]))));
    LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> Utf8Arguments(int argc, char *argv[])
{
    // Needs argc of at least 1, as the range starts after the program's name.
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

}  // namespace truba::cli
