#include "startup/HomeRowsProbe.h"

#include "home/presentation/HomeBloc.h"

#include <QDateTime>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <memory>

namespace tavelo {

namespace {
// How far the rows have come; moved forward only, across the GUI and render threads.
enum Stage : int { kWaiting, kInState, kInScene, kReported };

void advance(std::atomic<int>& stage, Stage from, Stage to) {
    int expected = from;
    stage.compare_exchange_strong(expected, to);
}
} // namespace

void HomeRowsProbe::watch(QQuickWindow* window, HomeBloc* bloc) {
    if (!window || qEnvironmentVariableIntValue("TAVELO_REPORT_HOME_ROWS") != 1)
        return;
    if (!bloc) {
        std::fprintf(stderr, "[HomeRowsProbe] no home controller to watch\n");
        return;
    }
    auto stage = std::make_shared<std::atomic<int>>(kWaiting);
    const auto check = [bloc, stage] {
        if (bloc->status().isLoaded())
            advance(*stage, kWaiting, kInState);
    };
    QObject::connect(bloc, &BlocBase::stateChanged, window, check);
    check();
    // Both on the render thread: a scene synchronised while the GUI thread already had the rows
    // holds them, and the swap after it puts them on screen.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [stage] { advance(*stage, kInState, kInScene); }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [stage] {
            int expected = kInScene;
            if (stage->compare_exchange_strong(expected, kReported))
                std::fprintf(stderr, "[HomeRowsProbe] home rows drawn epoch_ms=%lld\n",
                             static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        },
        Qt::DirectConnection);
}

} // namespace tavelo
