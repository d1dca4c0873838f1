// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingsFolder.h"

#include "files/FileInput.h"
#include "files/SystemFiles.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tirvald {

namespace {

// A configuration file is a few lines: anything larger is not one.
constexpr std::uint64_t kConfigLimit = 64U * 1024U;

// Strips spaces, tabs and carriage returns from both ends, so a line of a file saved with CRLF
// endings compares like one without; a text of blanks only gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Reads the whole file, refused above kConfigLimit; a problem on opening or during the read gives
// none, so ChooseSittingsFolder falls back to its default.
std::optional<std::filesystem::path> ReadConfigFile(const std::filesystem::path& path) {
    InputFile file(path, kConfigLimit, FileKind::Configuration);
    if (file.GetProblem()) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(file.GetSize()), '\0');
    // Keeps only the bytes the read delivered, which can be fewer than the size reported on
    // opening.
    text.resize(file.Read(text.data(), text.size()));
    return file.GetProblem() ? std::nullopt : SittingsFolderInConfig(text);
}

// A file of this probe's own in `root`, removed when it goes; numbered within the process, so that
// threads probing at once do not share one.
class ProbeFile {
public:
    // The name joins purpose, host, process id and a per-process count, so stations sharing one
    // folder and threads of one process each get their own file; a file left under that name is
    // removed before the open, whose failure IsOpen shows.
    ProbeFile(const std::filesystem::path& root, const char* purpose)
        : m_path(root / ("." + std::string(purpose) + "-" + system_files::HostName() + "-" +
                         std::to_string(system_files::ProcessId()) + "-" + std::to_string(++s_made))) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        m_file = system_files::Handle(system_files::OpenForAppending(m_path, true));
    }
    ProbeFile(const ProbeFile&) = delete;
    ProbeFile& operator=(const ProbeFile&) = delete;
    // The handle is closed before the removal, so the file is not removed while still open here.
    ~ProbeFile() {
        m_file = system_files::Handle();
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }

    bool IsOpen() const { return m_file.IsOpen(); }
    int Get() const { return m_file.Get(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    // Atomic, so probes constructed at once on several threads each take a different number.
    static inline std::atomic<unsigned> s_made{0};
    std::filesystem::path m_path;
    system_files::Handle m_file;
};

} // namespace

std::filesystem::path SystemConfigPath() {
#ifdef _WIN32
    const char* const programData = std::getenv("ProgramData");
    return std::filesystem::path(programData != nullptr ? programData : "C:\\ProgramData") / "tirvald" / "tirvald.conf";
#else
    return "/etc/tirvald/tirvald.conf";
#endif
}

std::optional<std::filesystem::path> SittingsFolderInConfig(std::string_view text) {
    std::optional<std::filesystem::path> folder;
    while (!text.empty()) {
        // With no '\n' left, substr(0, npos) takes the rest, so a last line without an ending is
        // still read.
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        // For "sittings = /srv/exams", the key trims to "sittings" and the value to "/srv/exams";
        // "sittings =" with no value leaves any earlier folder as it was.
        if (line.empty() || line.front() == '#' || line.front() == ';' || equals == std::string_view::npos ||
            Trimmed(line.substr(0, equals)) != kSittingsKey) {
            continue;
        }
        // The last line that names a folder counts, as where a file is read by a person.
        if (const std::string_view value = Trimmed(line.substr(equals + 1)); !value.empty()) {
            folder = std::filesystem::path(std::string(value));
        }
    }
    return folder;
}

std::filesystem::path ChooseSittingsFolder(const std::filesystem::path& option, const char* environment,
                                           const std::filesystem::path& configFile,
                                           const std::filesystem::path& userDefault) {
    // The command line wins over the environment, which wins over the configuration file; an empty
    // option or variable counts as unset.
    if (!option.empty()) {
        return option;
    }
    if (environment != nullptr && *environment != '\0') {
        return environment;
    }
    return ReadConfigFile(configFile).value_or(userDefault);
}

std::filesystem::path ChooseSittingsFolder(const std::filesystem::path& option,
                                           const std::filesystem::path& userDefault) {
    // getenv gives null when the variable is unset, which the overload above passes over.
    return ChooseSittingsFolder(option, std::getenv(kSittingsVariable), SystemConfigPath(), userDefault);
}

std::optional<SittingsFolderAbilities> ProbeSittingsFolder(const std::filesystem::path& root) {
    const ProbeFile probe(root, "probe-locks");
    // Without a probe file nothing can be tried, which differs from a folder whose abilities are
    // all absent.
    if (!probe.IsOpen()) {
        return std::nullopt;
    }
    SittingsFolderAbilities abilities;
    abilities.folderSync = system_files::SyncFolder(root);
    // Two opens of one file stand for two programs: a lock that does not keep the second out keeps
    // nobody out.
    const system_files::Handle second(system_files::OpenForAppending(probe.Path(), false));
    // The second lock is only tried once the first is taken; any other outcome leaves locks at
    // None.
    if (second.IsOpen() && system_files::Lock(probe.Get(), true) == system_files::LockResult::Taken &&
        system_files::Lock(second.Get(), true) == system_files::LockResult::HeldElsewhere) {
        abilities.locks =
            system_files::LocksStayOnThisComputer(root) ? LockReach::ThisComputerOnly : LockReach::Honoured;
    }
    return abilities;
}

std::optional<std::filesystem::file_time_type> FolderClockNow(const std::filesystem::path& root) {
    const ProbeFile probe(root, "probe-clock");
    // Written to, so that the stamp is the one a write leaves, as on a journal.
    if (!probe.IsOpen() || system_files::WriteSome(probe.Get(), "\n", 1) != 1 ||
        !system_files::SyncToDisk(probe.Get())) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::file_time_type now = std::filesystem::last_write_time(probe.Path(), error);
    return error ? std::nullopt : std::optional(now);
}

} // namespace tirvald
