#include "Aplicacion.h"
#include "IconoPrograma.h"
#include "MDIPrincipal.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVON_UXA"));
    QApplication::setWindowIcon(IconoPrograma());
    // Qt's words in Spanish, clean single-line text and the toolbars' access keys, before
    // the first window and the first message.
    Aplicacion::Preparar();

    MDIPrincipal principal;
    if (!principal.Cargar())
        return 1;
    // The editors of deeds and operations are wide: the office works with the whole screen.
    principal.showMaximized();
    return QApplication::exec();
}
