#pragma once

#include "Arranque.h"
#include "InstalacionPrueba.h"

#include <QString>
#include <QVariant>

// A small catalogue of two laws in place of the example one, with the program's connection
// open and the settings loaded as start-up leaves them.
//
// Listed by the browser with its first filters (usable here and not exempt), in the order
// of their legal reference: 3905001, 4183002, 4183001, 4183003, 4183009. Exempt: 4183007
// (50 %), 4183008 (100 %), 3905002 (50 %). Not usable here: 4183004 (uses 0), 4183005 (1),
// 4183006 (4), 4183010 (none).
namespace CatalogoPrueba {

struct Subconcepto {
    qint32 id;
    const char *descripcion;
    const char *ley;
    QVariant usos;
    bool exento;
    double porcExento;
    qint32 concepto;
};

inline bool Insertar(const Subconcepto &s)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral(
            "insert into SEL_TB_SUBCONCEPTOS (SSUB_ID, SSUB_DESCRIPCION, SSUB_LEYVIGENCIA,"
            " SSUB_FECHAVIGENCIA, STIC_ID, SSUB_MODULOSMIN, SCON_ID, SSUB_EXENCION,"
            " SSUB_EXENCION_PORC, SSUB_SELLADO_MULTIPLE, SSUB_USOS)"
            " values (?, ?, ?, '2006-01-01', 1, NULL, ?, ?, ?, 0, ?)"),
        { s.id, QString::fromUtf8(s.descripcion), QString::fromUtf8(s.ley), s.concepto,
            s.exento ? -1 : 0, s.porcExento, s.usos });
}

inline bool Preparar(InstalacionPrueba &inst)
{
    if (!inst.valida() || !inst.conectar())
        return false;
    CargarParametros();
    if (!InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_SUBCONCEPTOS")))
        return false;
    const QVariant nulo(QMetaType::fromType<int>());
    const Subconcepto filas[] = {
        { 4183001, "COMPRAVENTA DE INMUEBLES", "LEY 4183 - ART 16º - INC A)", 2, false, 0, 1 },
        { 4183002, "HIPOTECA", "LEY 4183 - ART 12º - INC B)", 3, false, 0, 1 },
        { 4183003, "DONACION", "LEY 4183 - ART 1º - INC C)", 6, false, 0, 2 },
        { 4183004, "LOCACION DE OBRA", "LEY 4183 - ART 20º - INC A)", 0, false, 0, 2 },
        { 4183005, "MUTUO", "LEY 4183 - ART 21º - INC A)", 1, false, 0, 2 },
        { 4183006, "PODER GENERAL", "LEY 4183 - ART 22º - INC A)", 4, false, 0, 4 },
        { 4183007, "CESION DE DERECHOS", "LEY 4183 - ART 30º - INC D)", 2, true, 50, 2 },
        { 4183008, "FIDEICOMISO", "LEY 4183 - ART 31º - INC E)", 2, true, 100, 2 },
        { 4183009, "ACTA DE O'BRIEN", "LEY 4183 - ART 5º - INC A)", 2, false, 0, 4 },
        { 4183010, "SIN USOS", "LEY 4183 - ART 6º - INC A)", nulo, false, 0, 4 },
        { 3905001, "COMPRAVENTA DE INMUEBLES", "LEY 3905 - ART 16º - INC A)", 2, false, 0, 1 },
        { 3905002, "PERMUTA", "LEY 3905 - ART 10º - INC B)", 2, true, 50, 1 },
    };
    for (const Subconcepto &s : filas) {
        if (!Insertar(s))
            return false;
    }
    return true;
}

// A role of a subconcept; the attribute columns stay empty.
inline bool InsertarRol(qint32 idRol, qint32 idSubconcepto, const QVariant &descripcion,
    const QVariant &participa, const QVariant &requerido = -1)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral(
            "insert into SEL_TB_ROLES (SROL_ID, SROL_DESCRIPCION, SROL_REQUERIDO, SSUB_ID,"
            " SROL_PARTICIPA_IMPUESTO, SROL_SM_CARGA_OBLIG, SROL_PERMITE_CUIT_EN_TRAMITE)"
            " values (?, ?, ?, ?, ?, 0, 0)"),
        { idRol, descripcion, requerido, idSubconcepto, participa });
}

} // namespace CatalogoPrueba
