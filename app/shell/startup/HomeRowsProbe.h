#pragma once

class QQuickWindow;

namespace tavelo {

class HomeBloc;

// Reports, for the home start-up benchmark (TAVELO_REPORT_HOME_ROWS=1), the moment the home
// rows are first on screen: the first frame swapped after a scene synchronised once the root's
// HomeBloc holds its rows. One line on standard error:
//     [HomeRowsProbe] home rows drawn epoch_ms=<ms since the epoch>
class HomeRowsProbe {
public:
    static void watch(QQuickWindow* window, HomeBloc* bloc);
};

} // namespace tavelo
