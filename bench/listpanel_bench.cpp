// The list panel with a full run's list (32,767 characteristics, every fourth out of
// tolerance), shown offscreen: each of the four selection buttons and a click on a row, from the
// click to the window painted again. Target: 100 ms each.
#include "app/forms/frmmainwindow.h"
#include "capture/characteristictable.h"
#include "runtime/prompts.h"

#include <QApplication>
#include <QListWidget>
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
        list = window->findChild<QListWidget*>(QStringLiteral("lstMM"));
        if (!list || list->count() != kRows) std::abort();
    }
    // Clicks and lets the window repaint.
    void click(QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        QCoreApplication::processEvents();
    }

    CharacteristicTable table;
    RecordingPrompts prompts;
    std::unique_ptr<frmMainWindow> window;
    QListWidget* list = nullptr;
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
    f.list->scrollToItem(f.list->item(kRows / 2));
    QCoreApplication::processEvents();
    const QPoint at = f.list->visualItemRect(f.list->item(kRows / 2)).center();
    for (auto _ : state) f.click(f.list->viewport(), at);
    f.prompts.messages.clear();
}
BENCHMARK(BM_ListRowClick)->Unit(benchmark::kMillisecond);

}  // namespace
