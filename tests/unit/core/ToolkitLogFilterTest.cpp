// The replaced toolkit error hook: the toolkit's own reports never reach the log as warnings (in
// debug builds they are kept as debug lines marked [toolkit]); the app's categories pass as they
// are.
#include "platform/ToolkitLogFilter.h"
#include "foundation/Logging.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {
struct Line {
    QtMsgType type;
    QString category;
    QString text;
};
QList<Line>& captured() {
    static QList<Line> lines;
    return lines;
}
void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    captured().append({type, QString::fromLatin1(context.category ? context.category : ""), text});
}
Q_LOGGING_CATEGORY(lcToolkitSample, "qt.quick.sample")
Q_LOGGING_CATEGORY(lcAppSample, "tavelo.startup.AppMain")
} // namespace

TEST(ToolkitLogFilter, ToolkitReportsAreNeverWarnings) {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.quick.sample.debug=true\ntavelo.*=true"));
    const QtMessageHandler before = qInstallMessageHandler(capture);
    ToolkitLogFilter::install();
    captured().clear();

    qCWarning(lcToolkitSample) << "layout loop";
    qCWarning(lcAppSample) << "kept";

    QQmlEngine engine;
    ToolkitLogFilter::attach(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property int n: undefinedName + 1 }",
                      QUrl("t.qml"));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object);

    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());

    int toolkitLines = 0;
    bool appWarningKept = false;
    for (const Line& line : captured()) {
        if (line.category == QLatin1String("tavelo.startup.AppMain")) {
            appWarningKept = line.type == QtWarningMsg && line.text.contains("kept");
            continue;
        }
        EXPECT_NE(line.type, QtWarningMsg)
            << line.category.toStdString() << ": " << line.text.toStdString();
        // Toolkit lines, and the engine's errors sent to the toolkit's own category.
        toolkitLines += line.text.contains(QLatin1String("[toolkit]")) ||
                        line.category == QLatin1String("tavelo.ui.toolkit");
    }
    EXPECT_TRUE(appWarningKept);
#ifdef QT_NO_DEBUG
    EXPECT_EQ(toolkitLines, 0);
#else
    // The layout report and the binding error, both as debug lines.
    EXPECT_EQ(toolkitLines, 2);
#endif
}

TEST(LogTags, TheAppsLinesCarryTheClassOfTheirCategory) {
    const struct {
        const char* category;
        const char* expected;
    } cases[] = {
        {"tavelo.network.ApiClient", "[ApiClient] sent"},
        {"tavelo.ui.toolkit", "[toolkit] sent"},
        {"tavelo.network", "sent"}, // an area alone names no class
        {"tavelo.", "sent"},
        {"qt.quick.layouts", "sent"},
        {"default", "sent"},
        {nullptr, "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category ? c.category : "(none)");
        EXPECT_EQ(LogTags::tagged(c.category, QStringLiteral("sent")), QLatin1String(c.expected));
    }
}
