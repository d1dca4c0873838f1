// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcodec/FileSystemPath.h"

#include <QFile>

namespace tirvald {

// On Windows the UTF-16 text is passed through as is. Elsewhere encodeName gives the bytes that
// PathToQString's decodeName turns back into text.
std::filesystem::path FileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return {path.toStdWString()};
#else
    return {QFile::encodeName(path).toStdString()};
#endif
}

QString PathToQString(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.wstring());
#else
    return QFile::decodeName(path.c_str());
#endif
}

} // namespace tirvald
