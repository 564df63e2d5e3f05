// Renders the router's output at any size and saves a PNG: the phone layout cannot be shown by the
// app itself, whose window is never narrower than 1060. A developer tool, not a test.
//
//   shell_preview --out shot.png [--size 420x860] [--tv] [--light] [--expand-rail]
//                 [--push /media/tv/1399] [--focus-header] [--after 800]
#include "config/AppConfig.h"
#include "form_factor/FormFactor.h"
#include "router/Router.h"
#include "theme/AppTheme.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

namespace {

// Pages are made by script and hang in the visual tree only, so search that tree.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // The item itself is tested first, then each child's whole subtree in turn, so the first match
    // in that order wins when a name occurs twice.
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the first window is made, as the scene graph's backend is fixed from then
    // on.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out("out", "PNG to write.", "file");
    const QCommandLineOption size("size", "Window size, WxH.", "size", "420x860");
    const QCommandLineOption tv("tv", "Television layout.");
    const QCommandLineOption light("light", "Light theme.");
    const QCommandLineOption expandRail("expand-rail", "Expand the desktop rail.");
    const QCommandLineOption push("push", "Push this path first.", "path");
    const QCommandLineOption focusHeader("focus-header",
                                         "Television: focus the header and move one entry right.");
    const QCommandLineOption after("after", "Milliseconds to wait before the capture.", "ms",
                                   "800");
    parser.addOptions({out, size, tv, light, expandRail, push, focusHeader, after});
    parser.process(app);
    // Exit code 2 marks wrong usage; 1 is kept for QML that fails to load or an image that fails
    // to save.
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }
    // 420x860 gives 420 and 860; a missing or non-numeric part becomes 0, as value() gives an
    // empty string past the end and toInt() turns that into 0.
    const QStringList wh = parser.value(size).split(u'x');
    const QSize windowSize(wh.value(0).toInt(), wh.value(1).toInt());

    // Configuration, form factor and theme are set before the QML below is created, so its first
    // layout already sees them.
    tavelo::AppConfig::loadFromText(QStringLiteral("PREVIEW=1"));
    tavelo::FormFactor::instance()->setIsTv(parser.isSet(tv));
    tavelo::AppTheme::instance()->updateThemeColors(!parser.isSet(light), QColor("#69F0AE"));

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(TAVELO_QML_IMPORT_DIR));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(tavelo::AppTheme::instance()->background());
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nimport Tavelo\nRouterOutlet { focus: true }\n", QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), &component, root);
    view.resize(windowSize);
    view.show();
    view.requestActivate();

    if (parser.isSet(push))
        tavelo::Router::instance()->push(parser.value(push));
    // Neither timer fires before app.exec() runs, and the lambdas may hold main's locals by
    // reference because exec() returns before those go away. The 200 ms give a pushed page time to
    // appear.
    QTimer::singleShot(200, [&] {
        if (parser.isSet(expandRail)) {
            if (QObject* rail = findItem(root, QStringLiteral("navRail")))
                rail->setProperty("expanded", true);
        }
        if (parser.isSet(focusHeader)) {
            if (QObject* region = findItem(root, QStringLiteral("tvHeaderRegion"))) {
                // The header is entered first, because the view hands the key to whichever item
                // has focus.
                QMetaObject::invokeMethod(region, "enter");
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QCoreApplication::sendEvent(&view, &press);
            }
        }
    });
    // Counted from about the same moment as the 200 ms above: the default 800 leaves some 600 ms
    // for the changes to settle, while a value under 200 captures before they are made.
    QTimer::singleShot(parser.value(after).toInt(), [&] {
        // The file's suffix picks the image format.
        const bool saved = view.grabWindow().save(parser.value(out));
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
