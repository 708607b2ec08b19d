/*
 * Runs the gtest suite under Qt's offscreen platform with one screen sized from
 * QUENLITH_TEST_SCREEN. It writes a JSON screen config into a temporary directory and points
 * QT_QPA_PLATFORM at it before QApplication is built, which is when the platform is chosen.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget tests on an offscreen screen of the size QUENLITH_TEST_SCREEN gives ("1024x768").
int main(int argc, char** argv) {
    const QByteArray size = qgetenv("QUENLITH_TEST_SCREEN");
    const QList<QByteArray> sides = size.split('x');
    // Unset, or anything without exactly one x (such as "800x600x2"), falls back to 1024x768.
    const int width = sides.size() == 2 ? sides[0].toInt() : 1024;
    const int height = sides.size() == 2 ? sides[1].toInt() : 768;
    // The directory lasts until main returns, so the config outlives the application.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(QStringLiteral("{\"synchronousWindowSystemEvents\": false, \"windowFrameMargins\": "
                              "true, \"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    // Closing flushes the file before Qt reads it.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
