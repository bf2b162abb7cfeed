#pragma once

#include "Arranque.h"
#include "Controles.h"
#include "InstalacionPrueba.h"
#include "ctlNumero.h"
#include "modGlobales.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QVariant>

// A declaration of October 2006 with one deed row (day 15) of the example catalogue's
// database, with the program's connection open and the settings loaded as start-up leaves
// them.
namespace OperacionPrueba {

inline const QString NroDJ = QStringLiteral("20061000001");
constexpr qint32 Renglon = 1;

inline bool Preparar(InstalacionPrueba &inst)
{
    if (!inst.valida() || !inst.conectar())
        return false;
    CargarParametros();
    modGlobales::gValorModulo = 0;
    return InstalacionPrueba::ejecutar(
               QStringLiteral("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                              " SEDJ_SECUENCIA, SEDJ_ESTADO, SEDJ_TOTAL_RETENIDO, SUXA_NRO)"
                              " values (?, 2006, 10, 0, 1, 0, 1)"),
               { NroDJ })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                           " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_ESTADO,"
                           " SEDD_ALCANZADO) values (?, ?, 15, 100, 200, 0, 'N', 'S')"),
            { NroDJ, Renglon });
}

inline bool InsertarInmueble(qint32 id, const QString &partida, double valuacion)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID,"
                       " SEII_PARTIDA, SEII_VAL_FISCAL) values (?, ?, ?, ?, ?)"),
        { NroDJ, Renglon, id, partida, valuacion });
}

// A party of the deed row: a CUIT (document type 80) or a DNI (96).
inline bool InsertarParte(qint32 id, const QString &tipoDoc, const QString &documento,
    const QString &nombre, const QVariant &exento = QVariant())
{
    const bool cuit = tipoDoc == QLatin1String("80");
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID,"
                       " SPIN_NRODOC, SPIN_CUIT, SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL,"
                       " SPIN_PORCEXENTO) values (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        { id, NroDJ, Renglon, tipoDoc, cuit ? QVariant() : QVariant(documento),
            cuit ? QVariant(documento.toLongLong()) : QVariant(), nombre, exento });
}

// A stored operation with its subconcept and final amount (null: none), of this deed row or
// of another one of the declaration.
inline bool InsertarOperacion(
    qint32 id, qint32 subconcepto, const QVariant &final, qint32 renglon = Renglon)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID,"
                       " SSUB_ID, SINS_MONTO_FINAL, SINS_IMPUESTO_CALCULADO, SINS_ADICIONALES,"
                       " SINS_PAGO_CTA_MONTO) values (?, ?, ?, ?, ?, ?, 0, 0)"),
        { NroDJ, renglon, id, subconcepto, final, final });
}

inline bool InsertarRol(qint32 operacion, qint32 parte, qint32 rol, const QString &obs = QString())
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_ROLES (SEDJ_NRO, SEDD_ID, SEDO_ID, SPIN_ID,"
                       " SROL_ID, SEDR_OBS) values (?, ?, ?, ?, ?, ?)"),
        { NroDJ, Renglon, operacion, parte, rol, obs.isEmpty() ? QVariant() : QVariant(obs) });
}

// A numeric box of the window.
inline ctlNumero *Caja(QWidget *ventana, const char *nombre)
{
    return Control<ctlNumero>(ventana, QString::fromLatin1(nombre));
}

// Types the subconcept code and presses Enter, as a user does.
inline void Teclear(QWidget *ventana, const QString &codigo)
{
    ctlNumero *caja = Caja(ventana, "ctlCodS");
    caja->setFocus();
    caja->clear();
    QTest::keyClicks(caja, codigo);
    QTest::keyClick(caja, Qt::Key_Return);
}

// Presses an enabled button of the window's toolbar.
inline void Pulsar(QWidget *ventana, const QString &clave)
{
    QAction *accion = Accion(ventana, clave);
    QVERIFY2(accion->isEnabled(), qPrintable(clave));
    accion->trigger();
}

// Picks the role in the party's cell with the in-cell list, and leaves it with Enter.
inline void AsignarRol(QWidget *v, int fila, const QString &rol)
{
    auto *grilla = Control<QTableWidget>(v, "flxPartes");
    grilla->setCurrentCell(fila, 5);
    emit grilla->cellClicked(fila, 5);
    auto *roles = Control<QComboBox>(v, "cboRoles");
    QVERIFY(!roles->isHidden());
    roles->setCurrentIndex(roles->findText(rol));
    QTest::keyClick(roles, Qt::Key_Return);
}

// Closes what a test left open, before its database goes.
inline void CerrarVentanas()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace OperacionPrueba
