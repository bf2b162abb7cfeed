#include "Ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace Ventanas {
namespace {
QPointer<QMdiArea> area;

QMdiSubWindow *marco(QWidget *ventana)
{
    return qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
}
} // namespace

void FijarArea(QMdiArea *nueva)
{
    area = nueva;
}

QMdiArea *Area()
{
    return area;
}

void Alojar(QWidget *ventana, bool hija)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (hija && area) {
        QMdiSubWindow *sub = area->addSubWindow(ventana);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(ventana->windowIcon());
    }
}

void Mostrar(QWidget *ventana)
{
    if (QMdiSubWindow *sub = marco(ventana)) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        ventana->show();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        ventana->show();
        ventana->raise();
        ventana->activateWindow();
    }
}

bool Cerrar(QWidget *ventana)
{
    if (QMdiSubWindow *sub = marco(ventana))
        return sub->close();
    return ventana->close();
}

} // namespace Ventanas
