/*
 * Opens the detection library on the first question and keeps its bindings for later ones. A
 * missing library and a missing symbol both surface as IsTvError.
 */
#include "form_factor/IsTvNative.h"

#include "form_factor/IsTvFfiNativePlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace tavelo {

IsTvNative::IsTvNative(QString libraryPath)
    : libraryPath_(std::move(libraryPath)) {}
// Defined here because unique_ptr needs the complete IsTvFfiNativePlugin to delete it, and the
// header only declares that class.
IsTvNative::~IsTvNative() = default;

QString IsTvNative::defaultLibraryPath() {
#if defined(Q_OS_WIN)
    const QString name = QStringLiteral("kestrin.dll");
#else
    const QString name = QStringLiteral("libkestrin.so");
#endif
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    // A bare name leaves the search to the system's loader.
    return QFileInfo::exists(beside) ? beside : name;
}

bool IsTvNative::isTv() {
    if (!bindings_) {
        auto library = std::make_unique<QLibrary>(libraryPath_);
        if (!library->load())
            throw IsTvError("Unable to resolve the native is_tv symbol: " +
                            library->errorString().toStdString());
        auto bindings = std::make_unique<IsTvFfiNativePlugin>(std::move(library));
        const bool answer = bindings->isTv(); // resolves the symbol; throws when it is missing
        // Stored only after the first answer: if isTv() throws, bindings_ stays null and the next
        // call opens the library afresh.
        bindings_ = std::move(bindings);
        return answer;
    }
    return bindings_->isTv();
}

} // namespace tavelo
