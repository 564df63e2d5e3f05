#include "storage/DiskSpace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <array>

namespace tavelo {

QStringList DiskSpace::downloadDirectories(const QString& documentsDirectory) {
    QStringList found;
    if (documentsDirectory.isEmpty())
        return found;
    const QDir documents(documentsDirectory);
    found << documents.filePath(kMediaFolder);
    const QFileInfoList entries = documents.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath().contains(QLatin1String("download_")))
            found << entry.absoluteFilePath();
    }
    return found;
}

qint64 DiskSpace::directorySize(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return 0;
    qint64 total = 0;
    // Links are neither followed nor counted; unreadable folders are passed over.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

qint64 DiskSpace::totalBytes(const QStringList& directories) {
    qint64 total = 0;
    for (const QString& directory : directories)
        total += directorySize(directory);
    return total;
}

QString DiskSpace::formatBytes(qint64 bytes) {
    if (bytes < 1)
        return QStringLiteral("0 B");
    static const std::array<const char*, 5> units{"B", "KB", "MB", "GB", "TB"};
    // The unit index is floor(log1024(n)), counted in integers: the logarithm of an exact power
    // of 1024 can round below it and name the smaller unit ("1024.0 KB").
    std::size_t i = 0;
    qint64 unit = 1;
    while (i + 1 < units.size() && bytes / unit >= 1024) {
        unit *= 1024;
        ++i;
    }
    return QString::number(static_cast<double>(bytes) / static_cast<double>(unit), 'f', 1) +
           QLatin1Char(' ') + QLatin1String(units[i]);
}

} // namespace tavelo
