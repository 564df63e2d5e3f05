/*
 * Puts a class tag before messages of the app's own categories and passes each message on to the
 * handler that was active before install().
 */
#include "foundation/Logging.h"

#include <QByteArrayView>

namespace tavelo::LogTags {

namespace {
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous)
        previous(type, context, tagged(context.category, message));
}
} // namespace

QString tagged(const char* category, const QString& message) {
    const QByteArrayView name(category ? category : "");
    if (!name.startsWith("tavelo."))
        return message;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArrayView tag = name.sliced(dot + 1);
    // sizeof counts the terminating zero, so the limit is 6, the index of the prefix's own dot.
    // "tavelo.network.ApiClient" has its last dot at 14 and is tagged; "tavelo.Foo" has it at 6
    // and is not.
    if (tag.isEmpty() || dot <= qsizetype(sizeof("tavelo.") - 2))
        return message;
    return QLatin1Char('[') + QString::fromLatin1(tag) + QLatin1String("] ") + message;
}

void install() {
    const QtMessageHandler old = qInstallMessageHandler(handler);
    // On a repeated call the old handler is this one; storing it would make handler() call itself
    // without end.
    if (old != handler)
        previous = old;
}

} // namespace tavelo::LogTags
