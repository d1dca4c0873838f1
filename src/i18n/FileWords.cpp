// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/FileWords.h"

#include <QCoreApplication>

#include <system_error>

namespace tirvald {

namespace {

QString Words(const char* english) {
    return QCoreApplication::translate("FileWords", english);
}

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

QString SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes % kGiB == 0) {
        return Words(QT_TRANSLATE_NOOP("FileWords", "%1 GiB")).arg(bytes / kGiB);
    }
    if (bytes % kMiB == 0) {
        return Words(QT_TRANSLATE_NOOP("FileWords", "%1 MiB")).arg(bytes / kMiB);
    }
    return Words(QT_TRANSLATE_NOOP("FileWords", "%1 bytes")).arg(bytes);
}

// The system's words for the errors a teacher meets with files, as the C library says them in
// English. Under the C locale the library gives only English, so the teacher's language takes them
// from here; any other error keeps the system's own words.
struct SystemErrorWords {
    std::errc error;
    const char* english;
};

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
};

QString SystemErrorText(const ReadProblem& problem) {
    const QString system = QString::fromStdString(problem.systemText);
    for (const SystemErrorWords& words : kSystemErrorWords) {
        if (static_cast<int>(words.error) == problem.systemError) {
            // Untranslated, the English words are the system's own: its text stays as it was.
            const QString translated = Words(words.english);
            return translated == QLatin1String(words.english) ? system : translated;
        }
    }
    return system;
}

} // namespace

QString ReadProblemText(const ReadProblem& problem) {
    switch (problem.kind) {
    case ReadProblemKind::SystemRefused:
        return SystemErrorText(problem);
    case ReadProblemKind::NotRegularFile:
        return Words(QT_TRANSLATE_NOOP("FileWords", "not a regular file"));
    case ReadProblemKind::OverLimit:
        return Words(QT_TRANSLATE_NOOP("FileWords", "larger than %1: not %2"))
            .arg(SizeText(problem.limit), FileKindText(problem.file));
    case ReadProblemKind::TooManyStrings:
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
