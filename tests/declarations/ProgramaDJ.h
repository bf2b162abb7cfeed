#pragma once

#include "Controles.h"
#include "DeclaracionPrueba.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "Ventanas.h"
#include "frmDJ_buscar.h"
#include "frmDJ_editar.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

// The program started as a user starts it, with the declaration list opened from its menu.
struct ProgramaDJ {
    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;
    MDIPrincipal principal;

    ProgramaDJ()
    {
        QVERIFY(instalacion.valida());
        QVERIFY(principal.Cargar());
    }

    frmDJ_buscar *abrirLista()
    {
        if (!principal.isVisible())
            principal.show();
        Accion(&principal, "ssmDJ")->trigger();
        QApplication::processEvents();
        return Ventanas::Abierta<frmDJ_buscar>();
    }
};

// A toolbar's action by its key (the editor's two toolbars share keys).
inline QAction *AccionDe(QWidget *ventana, const char *barra, const QString &clave)
{
    for (QAction *accion : Control<QToolBar>(ventana, barra)->actions())
        if (accion->objectName() == clave)
            return accion;
    QTest::qFail(
        qPrintable(QStringLiteral("No existe la acción %1").arg(clave)), __FILE__, __LINE__);
    return nullptr;
}

// The texts of one column of the declaration list, top to bottom.
inline QStringList ColumnaLista(QWidget *lista, int columna)
{
    QAbstractItemModel *modelo = Control<QTableView>(lista, "flx")->model();
    while (modelo->canFetchMore(QModelIndex()))
        modelo->fetchMore(QModelIndex());
    QStringList textos;
    for (int fila = 0; fila < modelo->rowCount(); ++fila)
        textos << modelo->index(fila, columna).data().toString();
    return textos;
}

inline void SeleccionarFila(QWidget *lista, int fila)
{
    auto *grilla = Control<QTableView>(lista, "flx");
    grilla->setCurrentIndex(grilla->model()->index(fila, 0));
}

// Picks an item of a combo box as the user does: choosing it fires `activated`.
inline void Elegir(QComboBox *combo, int indice)
{
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}
