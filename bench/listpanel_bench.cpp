// The list panel with a full run's list (32,767 characteristics, every fourth out of
// tolerance), shown offscreen: each of the four selection buttons and a click on a row, from the
// click to the window painted again. Target: 100 ms each.
// And one batch of new rows reaching the shown list during a run, with a short and with a full
// list: the batch must not cost more as the list grows.
#include "app/forms/frmmainwindow.h"
#include "capture/characteristictable.h"
#include "runtime/prompts.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace vantrel;

namespace {

constexpr int kRows = 32767;

struct FullList {
    FullList() {
        for (int i = 1; i <= kRows; ++i) {
            Characteristic& c = table.characteristic(*table.appendCharacteristic());
            c.Name = QStringLiteral("DIM%1").arg(i);
            c.Nominal = QStringLiteral("10.00000");
            c.OutOfTol = i % 4 == 0 ? QStringLiteral("0.01000") : QStringLiteral("0.00000");
        }
        window = std::make_unique<frmMainWindow>(table, prompts);
        // As a run leaves it: every row listed and selected.
        window->startProgress(kRows);
        for (int i = 1; i <= kRows; ++i) {
            window->appendListRow(table.characteristic(i).Name);
            window->selectLastRow();
        }
        window->finishProgress(kRows);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) std::abort();
        list = window->findChild<QListView*>(QStringLiteral("lstMM"));
        if (!list || list->model()->rowCount() != kRows) std::abort();
    }
    // Clicks and lets the window repaint.
    void click(QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        QCoreApplication::processEvents();
    }

    CharacteristicTable table;
    RecordingPrompts prompts;
    std::unique_ptr<frmMainWindow> window;
    QListView* list = nullptr;
};

FullList& Fixture() {
    static FullList fixture;
    return fixture;
}

void BM_ListButton(benchmark::State& state, const char* button) {
    FullList& f = Fixture();
    auto* b = f.window->findChild<QPushButton*>(QLatin1String(button));
    if (!b) std::abort();
    for (auto _ : state) f.click(b);
    f.prompts.messages.clear();
}
BENCHMARK_CAPTURE(BM_ListButton, CheckAll, "cmdCheckList")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListButton, UncheckAll, "cmdClearList")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListButton, CheckOK, "cmdCheckOK")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListButton, CheckOOT, "cmdCheckOOT")->Unit(benchmark::kMillisecond);

// A click on a visible row after "Check OOT" (the most ranges in the selection): toggles the
// row's selection and shows its details.
void BM_ListRowClick(benchmark::State& state) {
    FullList& f = Fixture();
    f.click(f.window->findChild<QPushButton*>(QStringLiteral("cmdCheckOOT")));
    const QModelIndex middle = f.list->model()->index(kRows / 2, 0);
    f.list->scrollTo(middle);
    QCoreApplication::processEvents();
    const QPoint at = f.list->visualRect(middle).center();
    for (auto _ : state) f.click(f.list->viewport(), at);
    f.prompts.messages.clear();
}
BENCHMARK(BM_ListRowClick)->Unit(benchmark::kMillisecond);

// One 80 ms batch of a fast run (40 characteristics, each selected by capture) put into a shown
// list that already holds state.range(0) rows, laid out and painted.
void BM_RunBatchIntoList(benchmark::State& state) {
    CharacteristicTable table;
    RecordingPrompts prompts;
    frmMainWindow window(table, prompts);
    const int rows = int(state.range(0));
    window.startProgress(rows + 100000);
    for (int i = 1; i <= rows; ++i) {
        window.appendListRow(QStringLiteral("DIM%1").arg(i));
        window.selectLastRow();
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::abort();
    window.finishProgress(rows);
    window.startProgress(rows + 100000);
    QCoreApplication::processEvents();
    int next = rows;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            window.appendListRow(QStringLiteral("DIM%1").arg(++next));
            window.selectLastRow();
            window.advanceProgress();
        }
        window.finishProgress(next);  // puts the batch in, as the 80 ms timer does
        window.startProgress(rows + 100000);
        window.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RunBatchIntoList)->Arg(1000)->Arg(kRows)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
