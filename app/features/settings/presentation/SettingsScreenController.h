#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// What the settings screen measures while it is open: the application's disk usage (walked on a
// worker thread) and its version. Both start when the screen is created; a result that arrives
// after the screen went is dropped.
//
//     QML:  SettingsScreenController { id: info }   info.diskUsageText   info.measureDiskUsage()
class SettingsScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "Calculating..." until measured, then the size ("12.4 MB") or "Unknown".
    Q_PROPERTY(QString diskUsageText READ diskUsageText NOTIFY diskUsageTextChanged)
    // "1.0.0" until read, then "v1.1.5 (12)".
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged)
    Q_PROPERTY(bool measuring READ measuring NOTIFY diskUsageTextChanged)

public:
    explicit SettingsScreenController(QObject* parent = nullptr);

    QString diskUsageText() const { return diskUsageText_; }
    QString versionText() const { return versionText_; }
    bool measuring() const { return measuring_; }

    // Measures again (after the storage manager closes); a measurement already running is
    // superseded.
    Q_INVOKABLE void measureDiskUsage();

    // The version line of the package: "v" + version + " (" + build number + ")".
    static QString packageVersionText();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void diskUsageTextChanged();
    void versionTextChanged();

private:
    void setDiskUsageText(const QString& text);

    QString diskUsageText_ = QStringLiteral("Calculating...");
    QString versionText_ = QStringLiteral("1.0.0");
    bool measuring_ = false;
    int generation_ = 0;
};

} // namespace tavelo
