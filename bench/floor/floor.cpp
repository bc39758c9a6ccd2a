// The floor the whole program is measured against (bench/measure_program.sh): a bare Qt
// Widgets program with two plain windows of the board's and the panel's client sizes,
// the large one repainting a box the size of the game clock's once a second. Whatever
// the program costs above this is ours, not Qt's or the X server's.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// Where and how large the game clock's box is on the board.
constexpr QRect clockBox{402, 441, 505, 209};

class Board : public QWidget {
public:
    void tick() {
        ++ticks_;
        update(clockBox);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.setPen(Qt::yellow);
        painter.drawText(clockBox, Qt::AlignCenter, QString::number(ticks_));
    }

private:
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Board board;
    board.setWindowTitle("floor board");
    board.resize(1276, 738);
    QWidget panel;
    panel.setWindowTitle("floor panel");
    panel.resize(204, 661);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &board, &Board::tick);
    timer.start();

    panel.show();
    board.show();
    return application.exec();
}
