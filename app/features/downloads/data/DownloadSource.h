#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// A whole file the download picker offers: one MovieBox stream that points at an MP4, MKV or MOV
// file.
struct DownloadSource {
    Q_GADGET
    QML_VALUE_TYPE(downloadSource)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(QString format MEMBER format CONSTANT)
    Q_PROPERTY(QString provider MEMBER provider CONSTANT)
    Q_PROPERTY(QString supplierName READ supplierName CONSTANT)
    Q_PROPERTY(QString qualityLabel READ qualityLabel CONSTANT)

public:
    QString url;
    QString quality;
    QString format;
    QString provider;

    // The provider, or "Default" when empty.
    QString supplierName() const;
    // The quality, or "Default" when empty.
    QString qualityLabel() const;
    // Whether it points at a whole file: ".mp4" or ".mkv" in the URL, or "mp4" or "mkv" in the
    // format (any case).
    bool isWholeFile() const;

    friend bool operator==(const DownloadSource&, const DownloadSource&) = default;
};

} // namespace tavelo
