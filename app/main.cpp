#include <QApplication>

#include "scoreboard/scoreboard.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Tscorboard scorboard;
    scorboard.show();
    return application.exec();
}
