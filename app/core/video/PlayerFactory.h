#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

class Player;

// Makes the Player a screen plays with. Screens default to libmpv (MpvPlayer); a screen given a
// factory (a QML property or a setter) plays with whatever the factory makes, which is how tests
// run the screens without video.
class PlayerFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PlayerFactory is an interface: set an object that implements it")

public:
    using QObject::QObject;

    // A new player owned by `parent`.
    virtual Player* create(QObject* parent) = 0;
};

} // namespace tavelo
