// Qt Quick Test entry for the QML tests: `import Tavelo` finds the built module (its qmldir points
// the engine at the compiled views inside the app library, which the test binary links).
#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

namespace {
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        // The app's style; it can only be chosen before the first test file loads Controls.
        static const bool styled = (QQuickStyle::setStyle(QStringLiteral("Material")), true);
        Q_UNUSED(styled);
        engine->addImportPath(QStringLiteral(TAVELO_QML_IMPORT_DIR));
    }
};
} // namespace

QUICK_TEST_MAIN_WITH_SETUP(tavelo_qml, Setup)

#include "QuickTestMain.moc"
