#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tirvald {

// A text file written with CR LF line ends on every platform, through a buffer of fixed size,
// so that a large file costs no more memory than a small one.
class PlainTextFile {
public:
    /// Creates `fileName`, replacing an existing file. Throws FileError with the cause when the
    /// file cannot be created; an existing file is then left as it was.
    explicit PlainTextFile(std::string fileName);

    /// Appends `text` with every line feed written as CR LF. Throws FileError (DiskFull) when
    /// the file cannot take more; what was written before stays.
    void Write(std::string_view text);
    /// Writes out the rest and closes the file. Throws FileError (DiskFull) when that fails.
    void Close();

private:
    void Flush();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::string m_fileName;
    std::unique_ptr<std::FILE, Closer> m_file;
    std::string m_buffer;
};

} // namespace tirvald
