#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// The arithmetic of the loading placeholders: the pulsing block's gradient stops and the sliding
// shine's offset, for an animation value v from 0 to 1.
class Shimmer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Shimmer* create(QQmlEngine*, QJSEngine*) { return new Shimmer(); }

    // v − 0.3, v and v + 0.3, each clamped to [0, 1].
    Q_INVOKABLE static QList<qreal> stops(qreal value);
    // The shine's horizontal shift for a box `width` wide: width × (2v − 0.5).
    Q_INVOKABLE static qreal shineShift(qreal width, qreal value) {
        return width * (2 * value - 0.5);
    }

private:
    explicit Shimmer(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
