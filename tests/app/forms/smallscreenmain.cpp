// Entry point of the small-screen tests: like the other GUI tests, but the offscreen platform
// gets one screen of 1024×768, so that windows size themselves as they do on such a screen.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Named relative to the working folder: the platform's arguments are split at ":", which a
    // Windows path holds after its drive.
    QTemporaryFile config(QStringLiteral("smallscreen-XXXXXX.json"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        if (!config.open()) return 2;
        config.write(R"({"screens": [{"name": "Small", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir::current().relativeFilePath(config.fileName()).toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
