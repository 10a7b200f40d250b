#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform.hpp"
#include "utf16_stream.hpp"

// Files by their wide names, and the wildcards that a Windows program expands for itself.

// The C runtime would expand wildcards in its ANSI arguments, which the program does not read: it
// takes the wide command line, and expands them there, in matching_files.
extern "C" {
int _dowildcard = 0;
}

namespace {

std::wstring wide(std::string_view utf8)
{
    std::wstring units(utf8.size() + 1, L'\0');  // no byte gives more than one unit
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                          units.data(), static_cast<int>(units.size()));
    units.resize(static_cast<std::size_t>(std::max(count, 0)));
    return units;
}

}  // namespace

opened_file open_to_read(std::string_view name)
{
    const std::wstring path = wide(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {-1, true};
    return {_wopen(path.c_str(), _O_RDONLY | _O_BINARY), false};
}

void close_file(int fd) { _close(fd); }

file_identity identity_of(int fd)
{
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION information;
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &information))
        return {};
    // Some network shares give every file the index 0: that tells none from another.
    if (information.nFileIndexHigh == 0 && information.nFileIndexLow == 0)
        return {};
    return {.known = true,
            .volume = information.dwVolumeSerialNumber,
            .index = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
                     information.nFileIndexLow};
}

std::vector<std::string> files_matching(std::string_view pattern)
{
    // The folder that the pattern names stays before each name found in it, as given.
    const std::size_t folder = pattern.find_last_of("\\/:") + 1;
    std::vector<std::string> files;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(wide(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            files.push_back(std::string(pattern.substr(0, folder)) +
                            utf8_of(reinterpret_cast<const char16_t*>(found.cFileName)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

bool file_name_before(std::string_view a, std::string_view b)
{
    return CompareStringOrdinal(wide(a).c_str(), -1, wide(b).c_str(), -1, TRUE) == CSTR_LESS_THAN;
}

std::string text_file_codeset() { return "CP" + std::to_string(GetACP()); }

std::string_view argument_codeset() { return "UTF-8"; }
