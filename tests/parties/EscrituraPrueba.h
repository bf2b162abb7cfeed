#pragma once

#include "../declarations/DeclaracionPrueba.h"
#include "Controles.h"
#include "DialogosGuionados.h"
#include "EditorDeEscritura.h"
#include "EscrituraLlamadora.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "VentanaLlamada.h"
#include "Ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

// Stands for the deed editor that opens the party and real-estate editors: it counts how
// often it becomes the active window again, which is when it reads its grids.
class EscrituraPrueba : public VentanaLlamada, public EscrituraLlamadora
{
public:
    int activaciones = 0;

protected:
    void Form_Activate() override { ++activaciones; }
};

// The program with one declaration of two deed rows, and a deed editor open on the first.
struct ProgramaEscritura {
    static inline const QString Nro = QStringLiteral("20123456786080300");
    static inline const QString OtroNro = QStringLiteral("20123456786080400");

    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;
    MDIPrincipal principal;
    QPointer<EscrituraPrueba> escritura;

    ProgramaEscritura()
    {
        QVERIFY(instalacion.valida());
        QVERIFY(principal.Cargar());
        principal.show();
        QVERIFY(DeclaracionPrueba::InsertarAgente(1, QStringLiteral("ESCRIBANIA")));
        QVERIFY(DeclaracionPrueba::InsertarCabecera(Nro, 1, 2008, 3, 0));
        QVERIFY(DeclaracionPrueba::InsertarCabecera(OtroNro, 1, 2008, 4, 0));
        for (int renglon : { 1, 2 })
            QVERIFY(DeclaracionPrueba::InsertarRenglon(Nro, renglon, renglon, 0));
        QVERIFY(DeclaracionPrueba::InsertarRenglon(OtroNro, 1, 1, 0));
        escritura = new EscrituraPrueba;
        Ventanas::Alojar(escritura, true);
        Ventanas::Mostrar(escritura);
    }

    // Opens an editor the way the deed editor does.
    template <class T> T *abrir(int op, int id, const QString &nro = Nro, int renglon = 1)
    {
        T *editor
            = EditorDeEscritura::Abrir<T>(escritura.data(), nro, QString::number(renglon), op, id);
        QApplication::processEvents();
        return editor;
    }
};

// Picks the entry with that text as the user does: choosing it fires `activated`.
inline void Elegir(QComboBox *combo, const QString &texto)
{
    const int indice = combo->findText(texto);
    QVERIFY2(indice >= 0, qPrintable(texto));
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// Types into a box as the user does, after emptying it.
inline void Escribir(QLineEdit *caja, const QString &texto)
{
    caja->selectAll();
    caja->del();
    QTest::keyClicks(caja, texto);
}

// Moves the focus from one control to another, as Tab or a click does.
inline void Salir(QWidget *de, QWidget *a)
{
    de->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    a->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The first row of a table that matches, as a map of column to value (null kept).
inline QVariantMap Fila(const QString &sql, const QVariantList &valores = {})
{
    const QSqlRecord r = DeclaracionPrueba::Fila(sql, valores);
    QVariantMap fila;
    for (int i = 0; i < r.count(); ++i)
        fila.insert(r.fieldName(i), r.value(i));
    return fila;
}
