// The smallest Qt program with a main window, started by startup_bench.sh beside Quenlith.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setCentralWidget(new QLabel(QStringLiteral("bare"), &window));
    window.resize(400, 340);
    window.show();
    return QApplication::exec();
}
