/*
 * Catches toolkit reports at two points: install() puts handler() in front of the message handler
 * set before it, and attach() takes over one QML engine's own reports. Release builds drop both
 * kinds; other builds pass them on as debug output.
 */
#include "platform/ToolkitLogFilter.h"

#include "foundation/Logging.h"

#include <QQmlEngine>
#include <QString>
#include <cstring>

namespace {
Q_LOGGING_CATEGORY(lcToolkit, "tavelo.ui.toolkit")
} // namespace

namespace tavelo {
namespace {
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Fatal messages skip the filter, so the reason for an abort is still passed on.
    if (type != QtFatalMsg && ToolkitLogFilter::isToolkitCategory(context.category)) {
#ifdef QT_NO_DEBUG
        return;
#else
        if (previous)
            previous(QtDebugMsg, context, QStringLiteral("[toolkit] ") + message);
        return;
#endif
    }
    if (previous)
        previous(type, context, message);
}
} // namespace

bool ToolkitLogFilter::isToolkitCategory(const char* category) {
    if (!category)
        return false;
    return std::strncmp(category, "qt.", 3) == 0 || std::strcmp(category, "qml") == 0 ||
           std::strcmp(category, "js") == 0;
}

void ToolkitLogFilter::install() {
    QtMessageHandler old = qInstallMessageHandler(handler);
    // On a second install() the old handler is this one; storing it would make handler() call
    // itself without end.
    if (old != handler)
        previous = old;
}

void ToolkitLogFilter::attach(QQmlEngine* engine) {
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
#ifdef QT_NO_DEBUG
        Q_UNUSED(errors);
#else
        for (const QQmlError& error : errors)
            qCDebug(lcToolkit).noquote() << error.toString();
#endif
    });
}

} // namespace tavelo
