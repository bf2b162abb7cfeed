#include "IconoPrograma.h"
#include "MDIPrincipal.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVON_UXA"));
    QApplication::setWindowIcon(IconoPrograma());

    MDIPrincipal principal;
    if (!principal.Cargar())
        return 1;
    principal.show();
    return QApplication::exec();
}
