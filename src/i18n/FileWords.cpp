// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/FileWords.h"

#include "i18n/TeacherLanguage.h"
#include "qtcodec/Windows1251Text.h"

#include <QCoreApplication>

#include <system_error>

namespace tirvald {

namespace {

// Returns the English text itself when no catalogue translates it, as QCoreApplication::translate
// does; SystemErrorText compares against the English text to tell that case apart.
QString Words(const char* english) {
    return QCoreApplication::translate("FileWords", english);
}

// FileKind::TestFile, and any value the switch does not list, ends after the switch as "a test
// file".
QString FileKindText(FileKind kind) {
    switch (kind) {
    case FileKind::TestScript:
        return Words(QT_TRANSLATE_NOOP("FileWords", "a test script"));
    case FileKind::Report:
        return Words(QT_TRANSLATE_NOOP("FileWords", "a report"));
    case FileKind::QuestionBank:
        return Words(QT_TRANSLATE_NOOP("FileWords", "a question bank"));
    case FileKind::Journal:
        return Words(QT_TRANSLATE_NOOP("FileWords", "a journal"));
    case FileKind::Configuration:
        return Words(QT_TRANSLATE_NOOP("FileWords", "a configuration file"));
    case FileKind::TestFile:
        break;
    }
    return Words(QT_TRANSLATE_NOOP("FileWords", "a test file"));
}

// Picks the largest unit that divides the count exactly, GiB first. For example, 1073741824 reads
// "1 GiB" rather than "1024 MiB", 1610612736 (1.5 GiB) reads "1536 MiB", and 1000 reads "1000
// bytes".
QString SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes % kGiB == 0) {
        return Words(QT_TRANSLATE_NOOP("FileWords", "%1 GiB")).arg(bytes / kGiB);
    }
    if (bytes % kMiB == 0) {
        return Words(QT_TRANSLATE_NOOP("FileWords", "%1 MiB")).arg(bytes / kMiB);
    }
    // The plural form follows PluralCount, which keeps whether the count is 1 and its last two
    // digits; %1 still receives the full 64-bit count.
    const int count = PluralCount(static_cast<std::int64_t>(bytes));
    return QCoreApplication::translate("FileWords", "%1 bytes", nullptr, count).arg(bytes);
}

// The system's words for every error a file operation (on a local disk or a network share) can give
// that the standard library names, as the C library says them in English. Under the C locale the
// library gives only English, so the teacher's language takes them from here; an error it does not
// name keeps the system's own words, with its number in the teacher's.
struct SystemErrorWords {
    // Compared with an errno value through its integer, in SystemErrorText.
    std::errc error;
    // Both the English words and the key under which the catalogue translates them.
    const char* english;
};

// Some pairs share words, such as try_again and would_block, or not_supported and
// operation_not_supported. Where a system gives a pair one errno value, the first entry found
// answers for both.
constexpr SystemErrorWords kSystemErrorWords[] = {
    {std::errc::no_such_file_or_directory, QT_TRANSLATE_NOOP("FileWords", "No such file or directory")},
    {std::errc::permission_denied, QT_TRANSLATE_NOOP("FileWords", "Permission denied")},
    {std::errc::operation_not_permitted, QT_TRANSLATE_NOOP("FileWords", "Operation not permitted")},
    {std::errc::is_a_directory, QT_TRANSLATE_NOOP("FileWords", "Is a directory")},
    {std::errc::not_a_directory, QT_TRANSLATE_NOOP("FileWords", "Not a directory")},
    {std::errc::no_space_on_device, QT_TRANSLATE_NOOP("FileWords", "No space left on device")},
    {std::errc::read_only_file_system, QT_TRANSLATE_NOOP("FileWords", "Read-only file system")},
    {std::errc::too_many_symbolic_link_levels, QT_TRANSLATE_NOOP("FileWords", "Too many levels of symbolic links")},
    {std::errc::filename_too_long, QT_TRANSLATE_NOOP("FileWords", "File name too long")},
    {std::errc::too_many_files_open, QT_TRANSLATE_NOOP("FileWords", "Too many open files")},
    {std::errc::io_error, QT_TRANSLATE_NOOP("FileWords", "Input/output error")},
    {std::errc::device_or_resource_busy, QT_TRANSLATE_NOOP("FileWords", "Device or resource busy")},
    {std::errc::text_file_busy, QT_TRANSLATE_NOOP("FileWords", "Text file busy")},
    {std::errc::no_such_device_or_address, QT_TRANSLATE_NOOP("FileWords", "No such device or address")},
    {std::errc::not_enough_memory, QT_TRANSLATE_NOOP("FileWords", "Cannot allocate memory")},
    {std::errc::file_too_large, QT_TRANSLATE_NOOP("FileWords", "File too large")},
    {std::errc::file_exists, QT_TRANSLATE_NOOP("FileWords", "File exists")},
    {std::errc::invalid_argument, QT_TRANSLATE_NOOP("FileWords", "Invalid argument")},
    {std::errc::too_many_files_open_in_system, QT_TRANSLATE_NOOP("FileWords", "Too many open files in system")},
    {std::errc::no_such_device, QT_TRANSLATE_NOOP("FileWords", "No such device")},
    {std::errc::cross_device_link, QT_TRANSLATE_NOOP("FileWords", "Invalid cross-device link")},
    {std::errc::directory_not_empty, QT_TRANSLATE_NOOP("FileWords", "Directory not empty")},
    {std::errc::resource_unavailable_try_again, QT_TRANSLATE_NOOP("FileWords", "Resource temporarily unavailable")},
    {std::errc::operation_would_block, QT_TRANSLATE_NOOP("FileWords", "Resource temporarily unavailable")},
    {std::errc::interrupted, QT_TRANSLATE_NOOP("FileWords", "Interrupted system call")},
    {std::errc::bad_file_descriptor, QT_TRANSLATE_NOOP("FileWords", "Bad file descriptor")},
    {std::errc::broken_pipe, QT_TRANSLATE_NOOP("FileWords", "Broken pipe")},
    {std::errc::value_too_large, QT_TRANSLATE_NOOP("FileWords", "Value too large for defined data type")},
    {std::errc::no_lock_available, QT_TRANSLATE_NOOP("FileWords", "No locks available")},
    {std::errc::resource_deadlock_would_occur, QT_TRANSLATE_NOOP("FileWords", "Resource deadlock avoided")},
    {std::errc::function_not_supported, QT_TRANSLATE_NOOP("FileWords", "Function not implemented")},
    {std::errc::not_supported, QT_TRANSLATE_NOOP("FileWords", "Operation not supported")},
    {std::errc::operation_not_supported, QT_TRANSLATE_NOOP("FileWords", "Operation not supported")},
    {std::errc::too_many_links, QT_TRANSLATE_NOOP("FileWords", "Too many links")},
    {std::errc::invalid_seek, QT_TRANSLATE_NOOP("FileWords", "Illegal seek")},
    {std::errc::inappropriate_io_control_operation, QT_TRANSLATE_NOOP("FileWords", "Inappropriate ioctl for device")},
    {std::errc::illegal_byte_sequence,
     QT_TRANSLATE_NOOP("FileWords", "Invalid or incomplete multibyte or wide character")},
    {std::errc::bad_address, QT_TRANSLATE_NOOP("FileWords", "Bad address")},
    {std::errc::timed_out, QT_TRANSLATE_NOOP("FileWords", "Connection timed out")},
    {std::errc::not_connected, QT_TRANSLATE_NOOP("FileWords", "Transport endpoint is not connected")},
    {std::errc::network_down, QT_TRANSLATE_NOOP("FileWords", "Network is down")},
    {std::errc::network_unreachable, QT_TRANSLATE_NOOP("FileWords", "Network is unreachable")},
    {std::errc::host_unreachable, QT_TRANSLATE_NOOP("FileWords", "No route to host")},
    {std::errc::connection_reset, QT_TRANSLATE_NOOP("FileWords", "Connection reset by peer")},
    {std::errc::connection_refused, QT_TRANSLATE_NOOP("FileWords", "Connection refused")},
    {std::errc::connection_aborted, QT_TRANSLATE_NOOP("FileWords", "Software caused connection abort")},
    {std::errc::operation_canceled, QT_TRANSLATE_NOOP("FileWords", "Operation canceled")},
    {std::errc::no_buffer_space, QT_TRANSLATE_NOOP("FileWords", "No buffer space available")},
};

} // namespace

// Scans the table in order and stops at the first entry whose errno value matches.
QString SystemErrorText(int systemError, const std::string& systemText) {
    const QString system = QString::fromStdString(systemText);
    for (const SystemErrorWords& words : kSystemErrorWords) {
        if (static_cast<int>(words.error) == systemError) {
            // Untranslated, the English words are the system's own: its text stays as it was.
            const QString translated = Words(words.english);
            return translated == QLatin1String(words.english) ? system : translated;
        }
    }
    // For an errno value outside the table, an untranslated pattern (English) leaves the system's
    // text as it is. A translated one wraps it with the number, as in "system error 5 (text)" in
    // the teacher's words.
    const QString unknown = Words(QT_TRANSLATE_NOOP("FileWords", "system error %1 (%2)"));
    return unknown == QLatin1String("system error %1 (%2)") ? system : unknown.arg(systemError).arg(system);
}

// Translated under the context "FileError", not "FileWords". The cause picks the pattern, and its
// %1 takes the file name.
QString FileErrorText(const FileError& error) {
    // The names a file error holds are Windows-1251, as the participant's message shows them.
    return QCoreApplication::translate("FileError", FileError::MessagePattern(error.GetCause()))
        .arg(FromWindows1251(error.GetFileName()));
}

// Each kind builds its own text; OutOfMemory, and any kind the switch does not list, falls through
// to the memory text after the switch.
QString ReadProblemText(const ReadProblem& problem) {
    switch (problem.kind) {
    case ReadProblemKind::SystemRefused:
        return SystemErrorText(problem.systemError, problem.systemText);
    case ReadProblemKind::NotRegularFile:
        return Words(QT_TRANSLATE_NOOP("FileWords", "not a regular file"));
    case ReadProblemKind::OverLimit:
        // The limit is shown through SizeText, so 67108864 reads "64 MiB". The kind of file fills
        // %2.
        return Words(QT_TRANSLATE_NOOP("FileWords", "larger than %1: not %2"))
            .arg(SizeText(problem.limit), FileKindText(problem.file));
    case ReadProblemKind::TooManyStrings:
        // Both numbers are shown plain, not through SizeText: the limit here is a count of bytes
        // of text, not a file size.
        return Words(QT_TRANSLATE_NOOP("FileWords", "holds at least %1 strings in at most %2 bytes of text: not %3"))
            .arg(QString::number(problem.strings), QString::number(problem.limit), FileKindText(problem.file));
    case ReadProblemKind::ChangedWhileRead:
        return Words(QT_TRANSLATE_NOOP("FileWords", "the file changed while it was read"));
    case ReadProblemKind::OutOfMemory:
        break;
    }
    return Words(QT_TRANSLATE_NOOP("FileWords", "not enough memory to read it"));
}

} // namespace tirvald
