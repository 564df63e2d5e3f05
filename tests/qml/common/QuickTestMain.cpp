// Qt Quick Test entry for the QML tests: `import Tavelo` finds the app's modules, whose static
// plugins the test binary links; the process router gets the app's routes.
#include "router/Router.h"
#include "routes/AppRoutes.h"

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
        tavelo::Router::setRoutes(tavelo::appRoutes());
        engine->addImportPath(QStringLiteral(TAVELO_QML_IMPORT_DIR));
    }
};
} // namespace

QUICK_TEST_MAIN_WITH_SETUP(tavelo_qml, Setup)

#include "QuickTestMain.moc"
