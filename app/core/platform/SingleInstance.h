#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace tavelo {

// One running app per data folder. The first start holds a lock file in that folder and listens
// on a local socket; a later start finds the lock held, asks the running app to come to the front
// and ends, so the boxes are never opened twice.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,     // this process runs the app
        HandedOver,  // another process runs it and has been asked to show itself
        Unreachable, // another process holds the lock but did not answer
    };

    explicit SingleInstance(QString dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or hands over to its holder (waiting up to `answerMs` for its answer).
    Role claim(int answerMs = 5000);

    // The local socket's name for a data folder (the same for every start on it).
    static QString serverName(const QString& dataDir);

Q_SIGNALS:
    // A later start asked this one to show its window.
    void activationRequested();

private:
    void listen();
    void acceptConnections();

    QString dataDir_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace tavelo
