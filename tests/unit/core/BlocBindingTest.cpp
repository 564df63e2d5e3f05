// Values a controller derives from its state must be current when QML re-reads them: QML hears a
// signal before ordinary connections do, so a slot connected to `stateChanged` is too late.
#include "bloc/Cubit.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace tavelo {
namespace {

class NamesCubit : public Cubit<QStringList> {
    Q_OBJECT
    Q_PROPERTY(QVariantList names READ names NOTIFY stateChanged)
public:
    NamesCubit()
        : Cubit(QStringList{}) {}
    QVariantList names() const { return names_; }
    void replace(QStringList next) { emitState(std::move(next)); }

protected:
    void onStateReplaced() override {
        names_.clear();
        for (const QString& name : state())
            names_.append(name);
    }

private:
    QVariantList names_;
};

} // namespace

TEST(Bloc, DerivedValuesAreCurrentWhenBindingsReadThem) {
    NamesCubit cubit;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property var source; "
                      "property int seen: source ? source.names.length : -1 }",
                      QUrl());
    std::unique_ptr<QObject> watcher(component.create());
    ASSERT_TRUE(watcher) << component.errorString().toStdString();
    watcher->setProperty("source", QVariant::fromValue(&cubit));
    EXPECT_EQ(watcher->property("seen").toInt(), 0);

    cubit.replace({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(watcher->property("seen").toInt(), 3);
    cubit.replace({});
    EXPECT_EQ(watcher->property("seen").toInt(), 0);
}

} // namespace tavelo

#include "BlocBindingTest.moc"
