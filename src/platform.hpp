#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// All that the program takes from the operating system: facts that it says, and calls that it
// makes. What the program makes of them is decided outside, in the portable code; the few
// decisions that its callers ask for here by name are at the end.

// Whether standard output is shown to a person, and whether standard input is typed by one: a
// terminal, or on Windows a console.
bool output_is_terminal();
bool input_is_terminal();

// Whether the program is alone at the console window it runs in, as at the one that Explorer opens
// for a program double-clicked: a window that closes when the program ends. Never on POSIX, whose
// terminals belong to whatever started the program.
bool owns_console_window();

// Sets the locale's character set from the environment, as a C program must before it asks for
// the codeset.
void set_locale_of_characters();

// Whether the system speaks to `fd` in UTF-16, as a Windows console does, which the platform's
// reads and writes turn into UTF-8 and back. Never on POSIX, whose terminals take bytes.
bool is_console(int fd);

// The codeset that the locale gives text streams, once set_locale_of_characters has set it: on
// POSIX its CODESET. None (empty) on Windows, whose pipes and files are given no codeset by the
// system: what they hold is what their writer chose.
std::string_view locale_codeset();

// The system's own conversions between UTF-8 and a character set of the GB family, named by its
// codeset (GB18030, GBK, GB2312). Each converts the whole of `from` into `to`, or fails: where
// `from` is not wholly convertible, or the system has no such converter.
bool gb_to_utf8(std::string_view codeset, std::string_view from, std::string& to);
bool utf8_to_gb(std::string_view codeset, std::string_view from, std::string& to);

// Where the user's language is named: on Linux the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty, and GNU's list LANGUAGE; on Windows the name of the user's display language,
// as zh-CN, and no list.
struct user_locale {
    std::string locale;
    std::string language_list;
};
user_locale locale_of_messages();

// Sets the locale's messages from the environment, so that the C library gives its reasons for
// errors in the user's language where it has them.
void set_locale_of_reasons();

// The arguments after the program's name, in the character set that messages show them in: on
// Windows UTF-8, where `argv` has the bytes of the ANSI code page.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// The codeset that the arguments are in: on Linux the locale's, in which the shell passes them;
// on Windows UTF-8, which command_line_arguments makes of them.
std::string_view argument_codeset();

// Whether /? asks for help, as Windows programs have it.
bool slash_asks_for_help();

// Whether a person ends typed input with Ctrl-Z, then Enter, as at a Windows console, rather
// than with Ctrl-D.
bool ctrl_z_ends_typing();

// What opening `name` to be read found (UTF-8 on Windows, which opens it by its wide name): its
// descriptor, or -1 with errno set; and whether `name` is a folder, which Windows does not open.
struct opened_file {
    int fd;
    bool folder;
};
opened_file open_to_read(std::string_view name);
void close_file(int fd);

// The files that `pattern`, a name with * or ?, matches, in the order the system lists them: on
// Windows, whose shell leaves wildcards to the program, none if none match, and folders too but
// . and .., as a POSIX shell's glob gives them; on POSIX, whose shells expanded them before, a * or
// ? that reaches the program is the name's own: `pattern` itself.
std::vector<std::string> files_matching(std::string_view pattern);

// Whether the file name `a` comes before `b` as the system compares names: on Windows ordinally,
// ignoring case, as its file systems do; on POSIX byte by byte.
bool file_name_before(std::string_view a, std::string_view b);

// The codeset that a text file is read in, as a spreadsheet opens a CSV file: on Linux the
// locale's; on Windows the ANSI code page's, GetACP(), as "CP936".
std::string text_file_codeset();

// What each platform's own file gives the stream buffers: the bytes moved, 0 at the end of input,
// or -1 with errno set. Neither gives up on an interrupted call or a descriptor that would block.
// An end typed at a terminal or a console (Ctrl-D, Ctrl-Z) is given once, as a terminal gives it:
// the read after it waits. Keeping it, until forgotten, is the stream buffer's.
long read_some(int fd, char* data, unsigned size);
// Readies input `fd` to give the bytes it holds: on Windows not through the C runtime's text mode,
// whose Ctrl-Z would end a UTF-16 file inside a character. Returns whether a Ctrl-Z byte in them
// still ends the input, as in text mode, on every system for a file or a pipe (a console and a
// terminal have rules of their own).
bool prepare_input(int fd);
// Whether input waits to be read on `fd`, so that reading it would not block.
bool input_pending(int fd);
// Whether `fd` is a regular file, whose reads never wait.
bool is_regular_file(int fd);
// What tells the file open on `fd` from every other, by whatever name or link it was opened: on
// POSIX its device and inode, on Windows its volume's serial number and its file index. Not
// `known` where the system tells none.
struct file_identity {
    bool known = false;
    unsigned long long volume = 0, index = 0;
    bool operator==(const file_identity&) const = default;
};
file_identity identity_of(int fd);
long write_some(int fd, const char* data, unsigned size);

// What the program makes of the facts above, the same on every platform (src/codesets_and_files.cpp).

// The character set that text written to `fd` is read in, by its codeset name: UTF-8 at a
// console, to which the program writes UTF-16; else the locale's, or where the system gives none
// (Windows) CP936, GBK, the program's texts' own, in which a Chinese Windows reads files.
std::string_view destination_codeset(int fd);

// Opens the file `name` to be read: its descriptor, or -1 with errno set, EISDIR for a folder.
int open_file(std::string_view name);

// The files that standard output and standard error write, which no input may be, as cat has it
// for standard output: each where it is a regular file, else none, so that a terminal, a pipe or
// /dev/null refuses no input. A file of messages read back would grow by a message a line, for ever.
using output_files = std::array<file_identity, 2>;
output_files output_file();
// Whether the file open on `fd` is one of `outputs`, as output_file found them.
bool is_output_file(int fd, const output_files& outputs);

// The files that `pattern` names, sorted by name as the system compares names, none if none
// match: a name without * or ? is itself, found or not.
std::vector<std::string> matching_files(std::string_view pattern);
