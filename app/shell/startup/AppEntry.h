#pragma once

#include "startup/AppExport.h"

#include <QByteArrayList>

namespace tavelo {

// Graphics settings that must precede the application object: OpenGL for the scene graph (the
// libmpv render API needs it), shared GL contexts and the web engine.
TAVELO_APP_EXPORT void prepareGraphics();

// The module's entry routine. The host has created the Qt application object; `arguments` are the
// command-line arguments after the program name, in UTF-8. Returns the process exit code.
TAVELO_APP_EXPORT int runApp(const QByteArrayList& arguments);

} // namespace tavelo
