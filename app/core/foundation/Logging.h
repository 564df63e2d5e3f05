#pragma once

#include <QLoggingCategory>
#include <QString>

// Every class that logs has its own category, declared at the top of its .cpp and named
// "tavelo.<area>.<Class>":
//
//     namespace {
//     Q_LOGGING_CATEGORY(lcApiClient, "tavelo.network.ApiClient")
//     }
//
// An area switches on as a whole ("tavelo.network.*.debug=true"). The app's message handler
// writes every line of these categories as "[ApiClient] ...", so no line spells its own tag.
namespace tavelo::LogTags {

// "[Class] message" for a category "tavelo.<area>.<Class>"; any other line as it is.
QString tagged(const char* category, const QString& message);

// Tags the app's lines, then hands them to the handler installed before. Once per process.
void install();

} // namespace tavelo::LogTags
