#include "FrmMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelpa"));

    FrmMain ventana;
    ventana.show();
    // Without a window manager the window may never be activated: the update runs anyway.
    QTimer::singleShot(0, &ventana, &FrmMain::Form_Activate);
    return QApplication::exec();
}
