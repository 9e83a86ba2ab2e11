/*
 * Creates the QApplication first, since OrnivexApp builds widgets, then runs it.
 */
#include "ui/ornivex_app.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    OrnivexApp ornivex;
    ornivex.show();
    OrnivexApp::run(application);
}
