// Starts the window on a demo tree (ORNIVEX_DEMO_ROOT), selects one application and prints
// how long the main thread stalled at most, how long the application list took to fill, how
// long the leftovers took to be shown and how long after the list every sidebar size was
// shown, with the longest stall while they arrived; then times `ornivex-cli scan` of the same
// application in the same run and prints the ratio of the two.
//   ornivex-bench-window CLI APP
#include "catalogue/app_lookup.h"
#include "model/app_model.h"
#include "ui/content_view.h"
#include "ui/detail_view.h"
#include "ui/main_window.h"
#include "ui/ornivex_app.h"
#include "ui/sidebar_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QListView>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The longest time between two ticks of a 10 ms timer: what the user feels as a freeze.
class Heartbeat : public QObject {
public:
    Heartbeat() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 gap = m_sinceTick.restart();
            m_gaps.append({m_sinceStart.elapsed(), gap});
            if (gap > m_longestGap) {
                m_longestGap = gap;
                m_longestGapEnd = m_sinceStart.elapsed();
            }
        });
        m_sinceStart.start();
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longestGap() const { return m_longestGap; }
    // When the longest gap ended, counted from the start of the heartbeat.
    qint64 longestGapEnd() const { return m_longestGapEnd; }
    // The longest gap that ended between `from` and `to`, both counted as `longestGapEnd`.
    qint64 longestGapBetween(qint64 from, qint64 to) const {
        qint64 longest = 0;
        for (const auto& [end, gap] : m_gaps) {
            if (end >= from && end <= to)
                longest = std::max(longest, gap);
        }
        return longest;
    }
    qint64 elapsed() const { return m_sinceStart.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGap = 0;
    qint64 m_longestGapEnd = 0;
    QList<std::pair<qint64, qint64>> m_gaps; // end, length
};

// Fires once, at the first paint of `widget` after it is armed.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<void()> painted) : m_painted(std::move(painted)) {
        widget->installEventFilter(this);
    }
    void arm(std::function<void()> painted) { m_painted = std::move(painted); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_painted) {
            QTimer::singleShot(0, this, [done = std::exchange(m_painted, {})] { done(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_painted;
};

double cliScanMilliseconds(const QString& cli, const QString& app) {
    const QString root = qEnvironmentVariable("ORNIVEX_DEMO_ROOT");
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(cli, {"--root", root, "--home", root + "/Users/demo", "--json", "scan", app});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "ornivex-bench-window: %s failed\n", qPrintable(cli));
        std::exit(1);
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    if (argc != 3 || qEnvironmentVariableIsEmpty("ORNIVEX_DEMO_ROOT")) {
        std::fprintf(stderr, "usage: ORNIVEX_DEMO_ROOT=TREE ornivex-bench-window CLI APP\n");
        return 2;
    }
    const QString cli = argv[1];
    const QString appName = argv[2];
    // The same warm disk cache for both: the command line reads the tree once first.
    cliScanMilliseconds(cli, appName);
    sinceStart.restart();
    Heartbeat heartbeat;
    OrnivexApp ornivex;
    AppModel* model = ornivex.model();
    ContentView* content = ornivex.mainWindow()->content();
    double listFilled = 0;
    double leftoversShown = 0;
    qint64 listShownAt = -1;
    qint64 sizesShownAt = -1;
    // Quits once both the leftovers and every size are on screen, whichever comes last.
    const auto quitWhenDone = [&] {
        if (leftoversShown > 0 && sizesShownAt >= 0)
            application.quit();
    };
    QElapsedTimer sinceSelection;

    QObject::connect(model, &AppModel::appsLoaded, &application, [&] {
        if (listFilled > 0)
            return;
        listFilled = sinceStart.nsecsElapsed() / 1e6;
        listShownAt = heartbeat.elapsed();
        // The application as `ornivex-cli scan` names it, so that the two time the same one.
        const auto found =
            lookUpApp(appName, model->apps(), std::nullopt, FilePath(QDir::currentPath()));
        const AppInfo* app = std::get_if<AppInfo>(&found);
        const qsizetype row = app ? model->apps().indexOf(*app) : -1;
        if (row < 0) {
            const QString why =
                app ? QStringLiteral("%1 is not listed").arg(appName) : std::get<QString>(found);
            std::fprintf(stderr, "ornivex-bench-window: %s\n", qPrintable(why));
            std::exit(1);
        }
        sinceSelection.start();
        content->sidebar()->list()->setCurrentIndex(
            content->sidebar()->list()->model()->index(int(row), 0));
    });
    auto* shown = new FirstPaint(content->detail()->leftoverList()->viewport(), [&] {
        leftoversShown = sinceSelection.nsecsElapsed() / 1e6;
        quitWhenDone();
    });
    QListView* sidebarList = content->sidebar()->list();
    auto* sizesShown = new FirstPaint(sidebarList->viewport(), {});
    QObject::connect(model, &AppModel::appSizesChanged, sizesShown, [&, sizesShown] {
        const bool everyAppSized =
            std::all_of(model->apps().begin(), model->apps().end(),
                        [&](const AppInfo& app) { return model->appSizes().contains(app.id()); });
        if (!everyAppSized || sizesShownAt >= 0)
            return;
        sizesShown->arm([&] {
            sizesShownAt = heartbeat.elapsed();
            quitWhenDone();
        });
        sidebarList->viewport()->update();
    });
    QObject::connect(model, &AppModel::scanFinished, shown,
                     [&] { content->detail()->leftoverList()->viewport()->update(); });
    ornivex.show();
    application.exec();
    // Taken before the command line runs, which blocks this thread on purpose.
    const qint64 longestGap = heartbeat.longestGap();
    const qint64 longestGapEnd = heartbeat.longestGapEnd();
    const qint64 longestGapWhileSizing = heartbeat.longestGapBetween(listShownAt, sizesShownAt);

    QList<double> cliTimes;
    for (int run = 0; run < 3; ++run)
        cliTimes.append(cliScanMilliseconds(cli, appName));
    std::sort(cliTimes.begin(), cliTimes.end());
    const double cliTime = cliTimes[1];
    std::printf("longest main-thread stall: %lld ms between 10 ms heartbeats, ending %lld ms "
                "after start (goal: under 50 ms)\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestGapEnd));
    std::printf("application list filled:   %.0f ms after start (%lld applications)\n", listFilled,
                static_cast<long long>(model->apps().size()));
    std::printf("leftovers shown:           %.0f ms after selecting %s (%lld items)\n",
                leftoversShown, qPrintable(appName), static_cast<long long>(model->items().size()));
    std::printf("every sidebar size shown:  %lld ms after the list (goal: within 2000 ms)\n",
                static_cast<long long>(sizesShownAt - listShownAt));
    std::printf("longest stall meanwhile:   %lld ms (goal: under 50 ms)\n",
                static_cast<long long>(longestGapWhileSizing));
    std::printf("ornivex-cli scan:          %.0f ms, median of 3 whole runs\n", cliTime);
    std::printf("ratio window / cli:        %.2f (goal: at most 1.3)\n", leftoversShown / cliTime);
    std::fflush(stdout);
    return 0;
}
